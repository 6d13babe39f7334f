#pragma once
// An integer field: digits and a leading sign, `width` columns. Values are
// 16-bit: a character or deletion that would take the number outside
// -32768..32767 is refused with a beep, so the field never holds a value it
// could not store and leaving it needs no check.
#include "tui/line_edit.hpp"

namespace tui {

class IntIOOBJ : public LineEditIOOBJ {
 public:
  static constexpr long kMin = -32768;
  static constexpr long kMax = 32767;

  IntIOOBJ(int x, int y, int width) : LineEditIOOBJ(x, y, width, width) {}

  // Values outside the 16-bit range are clamped to it.
  void SetValue(long value);
  // An empty field or a lone sign reads as 0.
  long GetValue() const;

 protected:
  bool valid(const std::string& candidate) const override;
};

}  // namespace tui
