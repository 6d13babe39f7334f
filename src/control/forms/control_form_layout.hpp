#pragma once
// The layouts of the editor's three control-file forms: where each field
// stands, what it shows, which line of the file it edits and the help ID F1
// hands to the form's help hook. The screens are built from these tables, so
// a field's position, prompt and file line are stated once.
#include <span>
#include <string_view>

#include "controls/screen_codes.hpp"

namespace control::forms {

struct FieldLayout {
  std::string_view label;
  int x, y, width;
  bool upper;    // letters forced to upper case while typed
  bool integer;  // a number line (FIDO.CTL's network address)
  std::string_view prompt;
  int help_id;
  int line;  // the file line the field edits, from 1
};

struct FormLayout {
  int x1, y1, x2, y2;  // the box, border included
  std::string_view title;
  int screen_code;
  std::span<const FieldLayout> fields;  // in focus order
  int buttons_y, save_x, cancel_x, buttons_help_id;
  int lines;  // how many lines the file has
};

using controls::FIDOSCR;
using controls::QTXSCR;

extern const FormLayout kQtxForm;      // QTX.CTL
extern const FormLayout kQtxSendForm;  // QTXSEND.CTL
extern const FormLayout kFidoForm;     // FIDO.CTL

}  // namespace control::forms
