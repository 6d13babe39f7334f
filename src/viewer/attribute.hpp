#pragma once
// PC text attributes and the ANSI sequences that move a caller's terminal
// from one attribute to another.
//
//   bits 0-2  foreground (0 black, 1 blue, 2 green, 3 cyan, 4 red,
//             5 magenta, 6 brown, 7 light grey)
//   bit 3     high intensity
//   bits 4-6  background (same numbering)
//   bit 7     blink
#include <cstdint>

#include "viewer/output.hpp"

namespace viewer {

using Attribute = std::uint8_t;

inline constexpr Attribute kForegroundMask = 0x07;
inline constexpr Attribute kHigh = 0x08;
inline constexpr Attribute kBackgroundMask = 0x70;
inline constexpr Attribute kBlink = 0x80;
inline constexpr Attribute kNormal = 0x07;   // light grey on black
inline constexpr Attribute kLightRed = 0x0C; // red, high intensity

// Writes the select-graphic-rendition sequences that turn `curatr` into
// `wanted` (only what differs) and leaves `curatr` at the new value.
void change_attribute(Output& out, Attribute& curatr, Attribute wanted);

}  // namespace viewer
