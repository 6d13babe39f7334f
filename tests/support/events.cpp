/*
 * Builds event vectors for a script terminal: single keys, repeats, and joins with `+`, which all
 * keep their order.
 */
#include "support/events.hpp"

namespace testsupport {

// `a` is taken by value, so chains like x + y + z append into one vector.
std::vector<tui::Event> operator+(std::vector<tui::Event> a, const std::vector<tui::Event>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<tui::Event> repeat(int key_code, int times) {
  return std::vector<tui::Event>(static_cast<std::size_t>(times), tui::key(key_code));
}

std::vector<tui::Event> keys_of(std::initializer_list<int> codes) {
  std::vector<tui::Event> out;
  for (int c : codes) out.push_back(tui::key(c));
  return out;
}

}  // namespace testsupport
