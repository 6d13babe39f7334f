#pragma once
// The field controls every form of the editor and the installer uses. They
// fix the keyboard in one place: Enter moves to the next field, a yes/no
// field toggles with the space bar or the mouse and answers to Y and N, a
// radio group selects through its item hotkeys or the mouse and marks the
// chosen item with a diamond.
#include <string_view>

#include "widgets/boolean_io.hpp"
#include "tui/fixed_real_field.hpp"
#include "tui/int_field.hpp"
#include "tui/line_edit.hpp"
#include "tui/radio_group.hpp"

namespace widgets {

// A text field `FieldLen` columns wide holding at most FieldLen characters;
// or, given `max_len`, at most that many (the text scrolls sideways).
class QVStringIOOBJ : public tui::StringIOOBJ {
 public:
  QVStringIOOBJ(int x, int y, int FieldLen) : tui::StringIOOBJ(x, y, FieldLen) {}
  QVStringIOOBJ(int x, int y, int FieldLen, int max_len) : tui::StringIOOBJ(x, y, FieldLen, max_len) {}
  tui::tAction ProcessKey(tui::Ui& ui, int key, int x, int y) override;
};

class QVIntIOOBJ : public tui::IntIOOBJ {
 public:
  QVIntIOOBJ(int x, int y, int Len) : tui::IntIOOBJ(x, y, Len) {}
  tui::tAction ProcessKey(tui::Ui& ui, int key, int x, int y) override;
};

// Whole digits before the point and DP after: Whole + DP + 1 columns
// (Whole when DP is 0).
class QVFixedRealIOOBJ : public tui::FixedRealIOOBJ {
 public:
  QVFixedRealIOOBJ(int x, int y, int Whole, int DP) : tui::FixedRealIOOBJ(x, y, Whole, DP) {}
  tui::tAction ProcessKey(tui::Ui& ui, int key, int x, int y) override;
};

class QVBooleanIOOBJ : public BooleanIOOBJ {
 public:
  QVBooleanIOOBJ(int x, int y, std::string_view Yes, std::string_view No)
      : BooleanIOOBJ(x, y, Yes, No) {}
  tui::tAction ProcessKey(tui::Ui& ui, int key, int x, int y) override;

  static constexpr int kClickPauseMs = 100;
};

// A group box `width` columns wide at (X1, Y1); a selected item shows
// "(", the diamond, ")", an unselected one "( )".
class QVRadioIOobj : public tui::RadioIOOBJ {
 public:
  QVRadioIOobj(int X1, int Y1, int width, int depth, std::string_view Title);
  tui::tAction ProcessKey(tui::Ui& ui, int key, int x, int y) override;
  tui::tAction Select(tui::Ui& ui, int key, int x, int y) override;
};

}  // namespace widgets
