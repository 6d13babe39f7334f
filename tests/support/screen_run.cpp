/*
 * Runs screens driven by a ScriptTerminal and reads text off the tui::Screen they leave;
 * shown_after relies on runs_to_end returning false, and shows is built on text_at.
 */
#include "support/screen_run.hpp"

#include <gtest/gtest.h>

namespace testsupport {

std::string prompt_of(const tui::Screen& s) {
  std::string row = s.text(2, 25, 79);
  // On an all-blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the result is
  // empty.
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

bool runs_to_end(const std::function<void()>& screen) {
  try {
    screen();
  } catch (const tui::ScriptExhausted&) {
    return false;
  }
  return true;
}

tui::Screen shown_after(tui::ScriptTerminal& term, const std::vector<tui::Event>& events,
                        const std::function<void()>& view) {
  term.add(events);
  EXPECT_FALSE(runs_to_end(view)) << "the screen returned before the script ran dry";
  return term.last_drawn();
}

std::string screen_text(const tui::Screen& s) {
  std::string all;
  for (int y = 1; y <= tui::Screen::kHeight; ++y) all += s.row(y) + "\n";
  return all;
}

std::pair<int, int> text_at(const tui::Screen& s, std::string_view text) {
  for (int y = 1; y <= tui::Screen::kHeight; ++y)
    if (std::size_t x = s.row(y).find(text); x != std::string::npos) return {static_cast<int>(x) + 1, y};
  return {0, 0};
}

bool shows(const tui::Screen& s, std::string_view text) { return text_at(s, text).second != 0; }

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace testsupport
