#pragma once
// The PC's sixteen colours and the terminal's: the PC counts blue as 1 and
// red as 4, ANSI terminals the other way round; the bright half (8-15) is
// the same in both.
#include <array>

namespace tui {

constexpr std::array<int, 8> kPcToAnsi{0, 4, 2, 6, 1, 5, 3, 7};

// ANSI colour index 0-15 of a PC colour 0-15, and back (the map is its own inverse).
constexpr int ansi_of_pc_colour(int pc) { return kPcToAnsi[pc & 7] + (pc & 8); }
constexpr int pc_of_ansi_colour(int ansi) { return kPcToAnsi[ansi & 7] + (ansi & 8); }

}  // namespace tui
