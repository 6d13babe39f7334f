/*
 * Edits a fixed-point number in one screen row. The row holds whole columns for the sign and whole
 * digits, then a point and dp decimals when dp is above 0. The value is kept as int_digits_
 * without leading zeros (empty shows as 0), dec_digits_ of exactly dp_ digits, and negative_. A
 * value with too many whole digits is held exactly in kept_ until an edit calls materialise. The
 * cursor is on the last whole column or, with in_decimals_, on decimal dec_pos_, which may sit one
 * past the last.
 */
#include "tui/fixed_real_field.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tui/keys.hpp"

namespace tui {

FixedRealIOOBJ::FixedRealIOOBJ(int x, int y, int whole, int dp)
    : whole_(std::max(whole, 1)), dp_(std::max(dp, 0)), dec_digits_(static_cast<std::size_t>(dp_), '0') {
  // Five whole columns and two decimals make 5 + 2 + 1 = 8 columns, from x to x + 7.
  int width = dp_ > 0 ? whole_ + dp_ + 1 : whole_;
  vBoundary = Boundary{x, y, x + width - 1, y};
}

void FixedRealIOOBJ::clear_value() {
  kept_.reset();
  negative_ = false;
  int_digits_.clear();
  dec_digits_.assign(static_cast<std::size_t>(dp_), '0');
  in_decimals_ = false;
  dec_pos_ = 0;
}

void FixedRealIOOBJ::SetValue(double value) {
  clear_value();
  if (!std::isfinite(value)) return;
  negative_ = value < 0;
  // One whole column has no room for a sign: 0 is the nearest it can show.
  if (negative_ && whole_ < 2) return clear_value();
  char buf[400];
  // With dp 2, -3.456 gives the text 3.46: whole digits 3, decimals 46, negative. With dp 0 there
  // is no point and the decimals stay empty.
  std::snprintf(buf, sizeof buf, "%.*f", dp_, std::fabs(value));
  std::string text = buf;
  std::size_t point = text.find('.');
  std::string ip = text.substr(0, point);
  if (point != std::string::npos) dec_digits_ = text.substr(point + 1);
  // Strips leading zeros; for 0, find_first_not_of gives npos, which is clamped to the size, so
  // the whole part becomes empty.
  ip.erase(0, std::min(ip.find_first_not_of('0'), ip.size()));
  int_digits_ = ip;
  if (static_cast<int>(ip.size()) > whole_room()) kept_ = value;
  // A value that rounds to zero loses its sign; for example -0.004 with dp 2.
  if (int_digits_.empty() && dec_digits_.find_first_not_of('0') == std::string::npos) negative_ = false;
}

void FixedRealIOOBJ::materialise() {
  if (!kept_) return;
  kept_.reset();
  // An edit of an oversized value starts from the largest value the field holds: whole_room()
  // nines and dp_ nines.
  int_digits_.assign(static_cast<std::size_t>(std::max(whole_room(), 0)), '9');
  dec_digits_.assign(static_cast<std::size_t>(dp_), '9');
}

double FixedRealIOOBJ::GetValue() const {
  if (kept_) return *kept_;
  std::string text = (int_digits_.empty() ? "0" : int_digits_);
  if (dp_ > 0) text += "." + dec_digits_;
  double v = std::strtod(text.c_str(), nullptr);
  return negative_ ? -v : v;
}

std::string FixedRealIOOBJ::shown() const {
  if (kept_) {
    // As much of the value as the field can show: all of it, else its whole
    // part, else the whole part's first digits.
    const auto w = static_cast<std::size_t>(width());
    std::string whole = (negative_ ? "-" : "") + int_digits_;
    std::string full = dp_ > 0 ? whole + kDecimalPoint + dec_digits_ : whole;
    if (full.size() <= w) return std::string(w - full.size(), ' ') + full;
    if (whole.size() <= w) return std::string(w - whole.size(), ' ') + whole;
    return whole.substr(0, w);
  }
  std::string ip = (negative_ ? "-" : "") + (int_digits_.empty() ? std::string("0") : int_digits_);
  // Right-aligned in the whole columns: with 4 whole columns and dp 2, -3 and 46 show as two
  // spaces, -3, the point and 46.
  if (static_cast<int>(ip.size()) < whole_) ip.insert(0, static_cast<std::size_t>(whole_) - ip.size(), ' ');
  if (dp_ > 0) ip += kDecimalPoint + dec_digits_;
  return ip;
}

void FixedRealIOOBJ::Display(Ui& ui, tStatus status) {
  ui.screen.write(vBoundary.X1, vBoundary.Y1, shown(), field_colour(ui, status));
}

tAction FixedRealIOOBJ::Select(Ui& ui, int, int, int) {
  vFirstKey = true;
  in_decimals_ = false;
  dec_pos_ = 0;
  WriteLabel(ui, tStatus::HiStatus);
  show_message(ui);
  ui.screen.set_cursor_shape(vInsert ? CursorShape::HalfBlock : CursorShape::Underline);
  MoveCursor(ui);
  return tAction::None;
}

tAction FixedRealIOOBJ::ProcessKey(Ui& ui, int key, int, int) {
  edit_key(ui, key);
  // Every code from 1 to 255 clears vFirstKey here, refused ones included; several editing methods
  // clear it themselves for other keys.
  if (key >= 1 && key <= 255) vFirstKey = false;
  MoveCursor(ui);
  return tAction::None;
}

void FixedRealIOOBJ::edit_key(Ui& ui, int key) {
  switch (key) {
    case kDecimalPoint: PeriodHit(); break;
    case keys::kBackspace: Backspace(); break;
    case keys::kDel: DeleteChar(); break;
    case keys::kHome: CursorHome(); break;
    case keys::kEnd: CursorEnd(); break;
    case keys::kLeft: CursorLeft(); break;
    case keys::kRight: CursorRight(); break;
    case keys::kIns: InsertAction(ui, !vInsert); break;
    case '+': PlusHit(); break;
    case '-': MinusHit(ui); break;
    default:
      if (key >= 32 && key <= 255) ProcessChar(ui, key);
  }
}

void FixedRealIOOBJ::PlusHit() {
  materialise();
  negative_ = false;
}

void FixedRealIOOBJ::PeriodHit() {
  if (dp_ == 0) return;
  materialise();
  // Under EraseDefault a number typed from its point replaces the value too.
  if (vFirstKey && (vRules & EraseDefault) != 0) clear_value();
  vFirstKey = false;
  in_decimals_ = true;
  dec_pos_ = 0;
}

void FixedRealIOOBJ::MinusHit(Ui& ui) {
  materialise();
  if (negative_) return;
  // The sign takes a column of the whole part, beside at least the 0 shown.
  if (std::max(static_cast<int>(int_digits_.size()), 1) + 1 > whole_) return refuse_beep(ui);
  negative_ = true;
}

void FixedRealIOOBJ::Backspace() {
  materialise();
  vFirstKey = false;
  if (!in_decimals_) {
    if (!int_digits_.empty()) int_digits_.pop_back();
    return;
  }
  // On the first decimal, Backspace only steps back to the whole part. From one past the last
  // decimal (dec_pos_ equal to dp_), it zeroes the last decimal.
  if (dec_pos_ == 0) {
    in_decimals_ = false;
    return;
  }
  --dec_pos_;
  dec_digits_[static_cast<std::size_t>(dec_pos_)] = '0';
}

void FixedRealIOOBJ::DeleteChar() {
  materialise();
  vFirstKey = false;
  if (!in_decimals_) {
    if (!int_digits_.empty()) int_digits_.pop_back();
  } else if (dec_pos_ < dp_) {
    dec_digits_[static_cast<std::size_t>(dec_pos_)] = '0';
  }
}

void FixedRealIOOBJ::CursorEnd() {
  vFirstKey = false;
  if (dp_ == 0) return;
  in_decimals_ = true;
  dec_pos_ = dp_ - 1;
}

void FixedRealIOOBJ::CursorLeft() {
  vFirstKey = false;
  if (!in_decimals_) return;
  if (dec_pos_ == 0) in_decimals_ = false;
  else --dec_pos_;
}

void FixedRealIOOBJ::CursorRight() {
  vFirstKey = false;
  if (dp_ == 0) return;
  if (!in_decimals_) {
    in_decimals_ = true;
    dec_pos_ = 0;
  } else if (dec_pos_ < dp_ - 1) {
    ++dec_pos_;
  }
}

void FixedRealIOOBJ::InsertAction(Ui& ui, bool insert) {
  vInsert = insert;
  ui.screen.set_cursor_shape(insert ? CursorShape::HalfBlock : CursorShape::Underline);
}

void FixedRealIOOBJ::ProcessChar(Ui& ui, int code) {
  // A non-digit is refused before materialise, so it leaves an oversized value as it was.
  if (code < '0' || code > '9') return refuse_beep(ui);
  materialise();
  // Under EraseDefault the first digit typed replaces the shown value.
  if (vFirstKey && (vRules & EraseDefault) != 0) clear_value();
  char digit = static_cast<char>(code);
  if (in_decimals_) {
    if (dec_pos_ >= dp_) return refuse_beep(ui);
    dec_digits_[static_cast<std::size_t>(dec_pos_)] = digit;
    if (dec_pos_ < dp_ - 1) ++dec_pos_;
    else dec_pos_ = dp_;  // past the last decimal: further digits are refused
    return;
  }
  // A leading zero is dropped without a beep, since an empty whole part already shows 0.
  if (int_digits_.empty() && digit == '0') return;
  if (static_cast<int>(int_digits_.size()) >= whole_room()) return refuse_beep(ui);
  int_digits_ += digit;
}

void FixedRealIOOBJ::MoveCursor(Ui& ui) {
  Display(ui, tStatus::HiStatus);
  // Past the last decimal the cursor stays on that decimal. With 4 whole columns and X1 at 10, the
  // whole-part cursor is at 13 and decimal 1 is at 16. in_decimals_ is never set when dp_ is 0.
  int x = in_decimals_ ? vBoundary.X1 + whole_ + 1 + std::min(dec_pos_, dp_ - 1)
                       : vBoundary.X1 + whole_ - 1;
  ui.screen.set_cursor(x, vBoundary.Y1);
}

}  // namespace tui
