#include "tui/int_field.hpp"

#include <algorithm>
#include <string>

namespace tui {

namespace {
// Digits after an optional leading sign; `value` set when it reads as a
// number of at most a few digits (longer is out of range anyway).
bool parse(const std::string& text, long& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    if (v > 99999) v = 99999;  // enough to be out of range, no overflow
  }
  value = negative ? -v : v;
  return true;
}
}  // namespace

// A value wider than the field (-10000 in five columns) is kept whole and
// scrolls, so a form saved without touching it does not cut a digit off.
void IntIOOBJ::SetValue(long value) { set_text_whole(std::to_string(std::clamp(value, kMin, kMax))); }

long IntIOOBJ::GetValue() const {
  long v = 0;
  return parse(text(), v) ? v : 0;
}

bool IntIOOBJ::valid(const std::string& candidate) const {
  long v = 0;
  return parse(candidate, v) && v >= kMin && v <= kMax;
}

}  // namespace tui
