#pragma once
// What the user's environment says about the terminal, read the way other
// terminal programs read it.
namespace tui {

// Esc must answer at once; terminals send a sequence in one piece well
// within this time, even over SSH.
inline constexpr int kDefaultEscDelayMs = 25;

// ESCDELAY: milliseconds to wait after Esc for the rest of a key's sequence
// (0 to 10000); unset, empty or not such a number: the default.
int escape_delay_ms(const char* escdelay);

// NO_COLOR: set and not empty asks for no colours (no-color.org).
bool colours_refused(const char* no_color);

}  // namespace tui
