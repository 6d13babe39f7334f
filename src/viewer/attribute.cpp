#include "viewer/attribute.hpp"

#include <cstring>
#include <string_view>

namespace viewer {

namespace {

// ANSI numbers its colours red=1, blue=4; the PC the other way round.
constexpr char kAnsiDigit[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

// The sequences of one change, written straight into the output's block (a
// copy through a buffer of our own would stall on reading back what was
// just stored in small pieces).
class Sequences {
 public:
  static constexpr std::size_t kLongest = 32;  // the longest change is 22 bytes

  explicit Sequences(Output& out)
      : out_(out), direct_(out.block_size() >= kLongest), to_(direct_ ? out.reserve(kLongest) : spare_) {}
  ~Sequences() {
    if (direct_)
      out_.commit(size_);
    else
      out_.write({spare_, size_});
  }
  template <std::size_t N>
  void add(const char (&s)[N]) {
    std::memcpy(to_ + size_, s, N - 1);
    size_ += N - 1;
  }
  void sgr(char first, char second) {
    const char seq[] = {'\x1b', '[', first, second, 'm'};
    std::memcpy(to_ + size_, seq, sizeof seq);
    size_ += sizeof seq;
  }

 private:
  Output& out_;
  bool direct_;
  char spare_[kLongest];  // for an output whose blocks are smaller
  char* to_;
  std::size_t size_ = 0;
};

}  // namespace

void change_attribute(Output& out, Attribute& curatr, Attribute wanted) {
  if (wanted == curatr) return;
  Sequences seq(out);
  // ANSI has no "intensity off" or "blink off" that every terminal honours:
  // start again from the reset state and build the new colour up.
  bool high_off = (curatr & kHigh) && !(wanted & kHigh);
  bool blink_off = (curatr & kBlink) && !(wanted & kBlink);
  if (high_off || blink_off || wanted == kNormal) {
    seq.add("\x1b[0m");
    curatr = kNormal;
  }
  if (wanted != kNormal) {
    if ((wanted & kBlink) && !(curatr & kBlink)) seq.add("\x1b[5m");
    if ((wanted & kHigh) && !(curatr & kHigh)) seq.add("\x1b[1m");
    if ((wanted & kForegroundMask) != (curatr & kForegroundMask)) seq.sgr('3', kAnsiDigit[wanted & kForegroundMask]);
    Attribute background = (wanted & kBackgroundMask) >> 4;
    if (background == 0) {
      if (curatr & kBackgroundMask) seq.add("\x1b[40m");
    } else if ((wanted & kBackgroundMask) != (curatr & kBackgroundMask)) {
      seq.sgr('4', kAnsiDigit[background]);
    }
    curatr = wanted;
  }
}

}  // namespace viewer
