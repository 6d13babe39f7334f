#pragma once
// A fixed-point number field: `whole` columns for the sign and the digits
// before the decimal point, then the point and `dp` decimals (no point when
// dp is 0). The whole part fills from the right as digits are typed, as on
// a calculator; the decimal key moves to the decimals, which are typed over
// from the left.
#include <optional>
#include <string>

#include "tui/item.hpp"

namespace tui {

class FixedRealIOOBJ : public VisibleIOOBJ {
 public:
  FixedRealIOOBJ(int x, int y, int whole, int dp);

  // Rounded to the decimals. A value too large for the field is kept whole
  // (a stored value the sysop did not type must not change): it reads back
  // as it was and shows cut to the field, until a key edits it, which starts
  // from the largest number that fits.
  void SetValue(double value);
  double GetValue() const;
  // Whether the field holds a value wider than itself, as set.
  bool kept_whole() const { return kept_.has_value(); }
  void SetRules(unsigned rules) { vRules = rules; }
  unsigned get_rules() const { return vRules; }
  int whole_digits() const { return whole_; }
  int decimals() const { return dp_; }
  int width() const { return vBoundary.X2 - vBoundary.X1 + 1; }
  bool in_decimals() const { return in_decimals_; }
  // The field as it reads on screen.
  std::string shown() const;

  void Display(Ui& ui, tStatus status) override;
  tAction Select(Ui& ui, int key, int x, int y) override;
  // Editing keys only.
  tAction ProcessKey(Ui& ui, int key, int x, int y) override;
  // The editing a key does (the decimal point, + and -, Backspace, Del,
  // Home, End, Left, Right, Ins, digits; Ctrl+Y erases nothing here),
  // without the first-key state or the cursor.
  void edit_key(Ui& ui, int key);

  // The decimal character of the number format.
  static constexpr char kDecimalPoint = '.';

  void PeriodHit();
  void PlusHit();
  void MinusHit(Ui& ui);
  void Backspace();
  void DeleteChar();
  void CursorHome() { in_decimals_ = false; vFirstKey = false; }
  void CursorEnd();
  void CursorLeft();
  void CursorRight();
  void InsertAction(Ui& ui, bool insert);
  void ProcessChar(Ui& ui, int code);
  void MoveCursor(Ui& ui);
  void clear_first_key() { vFirstKey = false; }

 protected:
  unsigned vRules = AllowNull;
  bool vInsert = true;
  bool vFirstKey = false;

 private:
  void clear_value();
  // The value in the field's own digits, for editing; a kept value becomes
  // the largest number that fits.
  void materialise();
  // Digits the whole part can still take beside the sign.
  int whole_room() const { return whole_ - (negative_ ? 1 : 0); }

  int whole_, dp_;
  bool negative_ = false;
  std::string int_digits_;  // without leading zeros; empty reads 0
  std::string dec_digits_;  // always dp_ digits
  bool in_decimals_ = false;
  int dec_pos_ = 0;
  std::optional<double> kept_;  // a set value too wide to show whole
};

}  // namespace tui
