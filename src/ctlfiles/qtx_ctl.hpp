#pragma once
// QTX.CTL: the settings of electronic-check (QTX) transactions, seven text
// lines in this order. The export reads lines 1 to 4; the programs that send
// the transactions read the rest.
#include <string>
#include <string_view>

#include "ctlfiles/control_lines.hpp"

namespace ctlfiles {

inline constexpr std::string_view kQtxCtlName = "QTX.CTL";
inline constexpr std::string_view kDefaultMerchantId = "XXXXX";
inline constexpr std::string_view kDefaultMsgPath = "C:\\SBBS\\DATA\\MSGS";

struct QtxCtl {
  std::string mer_id;     // 1  merchant ID
  std::string xtrn_path;  // 2  QTX directory (normalised by the editor)
  std::string pay_to;     // 3  "Pay to the order of" name
  std::string dbf_path;   // 4  dBase table directory (normalised by the editor)
  std::string sysop_in;   // 5  sysop's initials
  std::string reg_to;     // 6  BBS name
  std::string msg_path;   // 7  telegram and message directory (normalised)
};

// The values a new file gets; paths are built under `root` with its separator.
QtxCtl qtx_defaults(std::string_view root);

// Creates dir's QTX.CTL with the defaults (root = dir) when it is missing,
// then reads it; missing lines read empty.
QtxCtl load_qtx_ctl(std::string_view dir);

// Rewrites dir's QTX.CTL. The message directory always gets its trailing
// separator; the QTX and DBF directories only from the editor, whose form
// shows them (the installer writes them back as read).
void save_qtx_ctl(std::string_view dir, const QtxCtl& values, Writer writer);

// Line 1 of korvdir's qtx.ctl, or "" when it cannot be read. Creates nothing.
std::string default_merchant_id(std::string_view korvdir);

}  // namespace ctlfiles
