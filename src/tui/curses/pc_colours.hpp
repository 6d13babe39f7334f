#pragma once
// The PC's sixteen colours and the terminal's: the PC counts blue as 1 and
// red as 4, ANSI terminals the other way round; the bright half (8-15) is
// the same in both.
#include <array>
#include <cstdint>

namespace tui {

constexpr std::array<int, 8> kPcToAnsi{0, 4, 2, 6, 1, 5, 3, 7};

// ANSI colour index 0-15 of a PC colour 0-15, and back (the map is its own inverse).
constexpr int ansi_of_pc_colour(int pc) { return kPcToAnsi[pc & 7] + (pc & 8); }
constexpr int pc_of_ansi_colour(int ansi) { return kPcToAnsi[ansi & 7] + (ansi & 8); }

// How a PC attribute shows on a terminal without colours, read as the
// monochrome display adapter reads it: a light background (green, cyan,
// brown, grey) is reverse video, a bright foreground bold, dark grey dim,
// blue on black underlined. The monochrome theme is built on this.
struct MonoLook {
  bool reverse = false;
  bool bold = false;
  bool dim = false;
  bool underline = false;
  bool operator==(const MonoLook&) const = default;
};

constexpr MonoLook mono_look(std::uint8_t attr) {
  const int fore = attr & 0x0F;
  const int back = (attr >> 4) & 0x07;
  MonoLook m;
  m.reverse = back == 2 || back == 3 || back == 6 || back == 7;
  m.dim = fore == 8;
  m.bold = fore > 8;
  m.underline = (fore & 7) == 1 && back == 0;
  return m;
}

}  // namespace tui
