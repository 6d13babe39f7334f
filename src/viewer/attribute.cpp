#include "viewer/attribute.hpp"

namespace viewer {

namespace {

// ANSI numbers its colours red=1, blue=4; the PC the other way round.
constexpr char kAnsiDigit[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

void sgr(Output& out, char first, char second) {
  const char seq[] = {'\x1b', '[', first, second, 'm'};
  out.write({seq, sizeof seq});
}

}  // namespace

void change_attribute(Output& out, Attribute& curatr, Attribute wanted) {
  if (wanted == curatr) return;

  // ANSI has no "intensity off" or "blink off" that every terminal honours:
  // start again from the reset state and build the new colour up.
  bool high_off = (curatr & kHigh) && !(wanted & kHigh);
  bool blink_off = (curatr & kBlink) && !(wanted & kBlink);
  if (high_off || blink_off || wanted == kNormal) {
    out.write("\x1b[0m");
    curatr = kNormal;
  }
  if (wanted == kNormal) return;

  if ((wanted & kBlink) && !(curatr & kBlink)) out.write("\x1b[5m");
  if ((wanted & kHigh) && !(curatr & kHigh)) out.write("\x1b[1m");

  if ((wanted & kForegroundMask) != (curatr & kForegroundMask))
    sgr(out, '3', kAnsiDigit[wanted & kForegroundMask]);

  Attribute background = (wanted & kBackgroundMask) >> 4;
  if (background == 0) {
    if (curatr & kBackgroundMask) out.write("\x1b[40m");
  } else if ((wanted & kBackgroundMask) != (curatr & kBackgroundMask)) {
    sgr(out, '4', kAnsiDigit[background]);
  }
  curatr = wanted;
}

}  // namespace viewer
