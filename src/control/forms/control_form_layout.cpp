/*
 * Holds the field tables and box geometry of the three control-file forms. run_form builds each
 * form's fields in array order, which is focus order. It reads and writes each field through its
 * 1-based line, so every row's line must lie within its form's line count.
 */
#include "control/forms/control_form_layout.hpp"

#include <array>

namespace control::forms {

namespace {

constexpr std::array<FieldLayout, 7> kQtxFields = {{
    {"Merchant ID", 16, 6, 5, true, false, "Enter the SYSOP'S or default merchant ID", 1, 1},
    {"Sysop's Initials", 42, 6, 3, true, false,
     "Enter the SYSOP's initials, no periods or punctuation", 2, 5},
    {"QTX path", 16, 8, 60, true, false, "Enter the path to the *.MSG QTX files", 3, 2},
    {"Pay To", 16, 10, 60, false, false,
     "Enter the SYSOP's or default \"Pay to the order of\" name", 4, 3},
    {"BBS Name", 16, 12, 60, false, false, "Enter the name of your BBS", 4, 6},
    {"DBF Path", 16, 14, 60, true, false, "Enter the path to the *.DBF files", 5, 4},
    {"Msg Path", 16, 16, 60, true, false,
     "Enter the path to Synchronet's telegram and msg directory", 6, 7},
}};

constexpr std::array<FieldLayout, 6> kQtxSendFields = {{
    {"Com Port", 27, 6, 2, false, false, "Enter the com port used for sending QTX transactions",
     1, 1},
    {"Baud Rate", 44, 6, 7, false, false, "Enter the baud rate for your modem", 2, 2},
    {"Modem Init", 27, 8, 40, true, false, "Enter the modem init string (usually ATZ)", 3, 3},
    {"RUR Phone", 27, 10, 17, false, false, "Enter the RUR phone number for uploads", 4, 4},
    {"Login String", 27, 12, 40, true, false,
     "Enter the login string (firstname lastname password)", 5, 5},
    {"DBF Path", 27, 14, 40, true, false, "Enter the path the DBF files (should match QTX.CTL)",
     6, 6},
}};

constexpr std::array<FieldLayout, 6> kFidoFields = {{
    {"Fido Netmail Path", 27, 6, 46, false, false,
     "Enter path to your fido netmail *.msg messages", 1, 1},
    {"Netmail Semaphore", 27, 8, 46, false, false,
     "Enter the path and name of your netmail semaphore file", 1, 6},
    {"Zone", 27, 10, 5, false, true, "Enter your zone number", 2, 2},
    {"Net", 37, 10, 5, false, true, "Enter your net number", 2, 3},
    {"Node", 48, 10, 5, false, true, "Enter your node number", 2, 4},
    {"Point", 60, 10, 5, false, true, "Enter your point number or zero if none", 2, 5},
}};
}  // namespace

// Positional fields: box corners, title, screen code, fields, button row, Save and Cancel columns,
// the buttons' help ID and the file's line count, which equals the size of the Lines vector the
// matching Edit_ function builds.
const FormLayout kQtxForm{2, 4, 78, 20, " QTX.CTL Information ", QTXSCR, kQtxFields, 18, 26, 46, 7, 7};
const FormLayout kQtxSendForm{10, 4, 70, 18, " QTXSEND.CTL Information ", QTXSCR, kQtxSendFields, 16, 26, 46, 7, 6};
const FormLayout kFidoForm{5, 4, 75, 14, " FIDO.CTL Information ", FIDOSCR, kFidoFields, 12, 26, 46, 3, 6};

}  // namespace control::forms
