/*
 * Builds the three control-file form tables. Each table holds the box's coordinates and title,
 * then rows that bind fields to members of the file's struct, and then the Save and Cancel
 * buttons. A row gives the screen column, the line, the width, a label, a help topic and a prompt.
 * Save ends the form with Finished and Cancel ends it with Escaped, and run_control_form takes
 * Finished as the signal to store. Each call builds a new table, so a caller can change its copy
 * without affecting later calls.
 */
#include "screens/control_forms/control_form_tables.hpp"

namespace screens {

using ctlfiles::FidoCtl;
using ctlfiles::QtxCtl;
using ctlfiles::QtxSendCtl;
using ::forms::integer;
using ::forms::member;
using ::forms::text;
using tui::tAction;

// Help topics are numbered as in korv_ed.hlp.

::forms::FormTable<QtxCtl> qtx_form() {
  return {
      {2, 4, 78, 20, " QTX.CTL Information "},
      {
          text<member<&QtxCtl::mer_id>>(16, 6, 5).labelled("Merchant ID").help(40).upper()
              .prompt("Enter the SYSOP'S or default merchant ID"),
          text<member<&QtxCtl::sysop_in>>(42, 6, 3).labelled("Sysop's Initials").help(41).upper()
              .prompt("Enter the SYSOP's initials, no periods or punctuation"),
          text<member<&QtxCtl::xtrn_path>>(16, 8, 60).labelled("QTX path").help(42).upper()
              .prompt("Enter the path to the *.MSG QTX files"),
          text<member<&QtxCtl::pay_to>>(16, 10, 60).labelled("Pay To").help(43)
              .prompt("Enter the SYSOP's or default \"Pay to the order of\" name"),
          text<member<&QtxCtl::reg_to>>(16, 12, 60).labelled("BBS Name").help(43)
              .prompt("Enter the name of your BBS"),
          text<member<&QtxCtl::dbf_path>>(16, 14, 60).labelled("DBF Path").help(44).upper()
              .prompt("Enter the path to the *.DBF files"),
          text<member<&QtxCtl::msg_path>>(16, 16, 60).labelled("Msg Path").help(45).upper()
              .prompt("Enter the path to Synchronet's telegram and msg directory"),
      },
      {
          {"  ~S~ave  ", 26, 18, tAction::Finished, 46, "Write the settings to QTX.CTL"},
          {" ~C~ancel ", 46, 18, tAction::Escaped, 46, "Close the form; QTX.CTL stays as it is"},
      },
  };
}

::forms::FormTable<QtxSendCtl> qtxsend_form() {
  return {
      {10, 4, 70, 18, " QTXSEND.CTL Information "},
      {
          text<member<&QtxSendCtl::com_pt>>(27, 6, 2).labelled("Com Port").help(47)
              .prompt("Enter the com port used for sending QTX transactions"),
          text<member<&QtxSendCtl::baud>>(44, 6, 7).labelled("Baud Rate").help(48)
              .prompt("Enter the baud rate for your modem"),
          text<member<&QtxSendCtl::initl>>(27, 8, 40).labelled("Modem Init").help(49).upper()
              .prompt("Enter the modem init string (usually ATZ)"),
          text<member<&QtxSendCtl::rur>>(27, 10, 17).labelled("RUR Phone").help(50)
              .prompt("Enter the RUR phone number for uploads"),
          text<member<&QtxSendCtl::login>>(27, 12, 40).labelled("Login String").help(51).upper()
              .prompt("Enter the login string (firstname lastname password)"),
          text<member<&QtxSendCtl::dbfiles>>(27, 14, 40).labelled("DBF Path").help(52).upper()
              .prompt("Enter the path the DBF files (should match QTX.CTL)"),
      },
      {
          {"  ~S~ave  ", 26, 16, tAction::Finished, 53, "Write the settings to QTXSEND.CTL"},
          {" ~C~ancel ", 46, 16, tAction::Escaped, 53, "Close the form; QTXSEND.CTL stays as it is"},
      },
  };
}

::forms::FormTable<FidoCtl> fido_form() {
  return {
      {5, 4, 75, 14, " FIDO.CTL Information "},
      {
          text<member<&FidoCtl::fidopath>>(27, 6, 46).labelled("Fido Netmail Path").help(56)
              .prompt("Enter path to your fido netmail *.msg messages"),
          text<member<&FidoCtl::semfile>>(27, 8, 46).labelled("Netmail Semaphore").help(56)
              .prompt("Enter the path and name of your netmail semaphore file"),
          integer<member<&FidoCtl::zone>>(27, 10, 5).labelled("Zone").help(57).prompt("Enter your zone number"),
          integer<member<&FidoCtl::net>>(37, 10, 5).labelled("Net").help(57).prompt("Enter your net number"),
          integer<member<&FidoCtl::node>>(48, 10, 5).labelled("Node").help(57).prompt("Enter your node number"),
          integer<member<&FidoCtl::point>>(60, 10, 5).labelled("Point").help(57)
              .prompt("Enter your point number or zero if none"),
      },
      {
          {"  ~S~ave  ", 26, 12, tAction::Finished, 58, "Write the settings to FIDO.CTL"},
          {" ~C~ancel ", 46, 12, tAction::Escaped, 58, "Close the form; FIDO.CTL stays as it is"},
      },
  };
}

}  // namespace screens
