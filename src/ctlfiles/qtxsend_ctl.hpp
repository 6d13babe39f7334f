#pragma once
// QTXSEND.CTL: the modem upload of the transactions, six text lines in this
// order. Line 5 holds the upload login with its password, which the upload
// program reads as it stands, so the file is kept readable by its owner only.
#include <string>
#include <string_view>
#include <sys/types.h>

#include "ctlfiles/control_lines.hpp"

namespace ctlfiles {

inline constexpr std::string_view kQtxSendCtlName = "QTXSEND.CTL";
inline constexpr mode_t kQtxSendMode = 0600;
inline constexpr std::string_view kDefaultComPort = "2";
inline constexpr std::string_view kDefaultBaud = "57600";
inline constexpr std::string_view kDefaultInit = "ATZ";
// A placeholder: the sysop enters the upload service's real number.
inline constexpr std::string_view kDefaultRurPhone = "1-800-555-0100";
// The editor's default DBF directory is fixed, not derived from its root.
inline constexpr std::string_view kEditorDefaultDbfiles = "C:\\KORAVEN\\DBFILES\\";

struct QtxSendCtl {
  std::string com_pt;   // 1  serial port number
  std::string baud;     // 2  modem speed
  std::string initl;    // 3  modem initialisation string
  std::string rur;      // 4  telephone number dialled for uploads
  std::string login;    // 5  first name, last name and password
  std::string dbfiles;  // 6  directory of the tables to upload (normalised by the editor)
};

// The values a new file gets (the installer's DBF directory is root + DBFILES).
QtxSendCtl qtxsend_defaults(std::string_view root, Writer writer);

// Creates dir's QTXSEND.CTL with the defaults when it is missing, then reads
// it; missing lines read empty.
QtxSendCtl load_qtxsend_ctl(std::string_view dir, Writer writer);

// Rewrites dir's QTXSEND.CTL, owner-only; the editor normalises line 6.
void save_qtxsend_ctl(std::string_view dir, const QtxSendCtl& values, Writer writer);

}  // namespace ctlfiles
