#pragma once
// Scripts of keys for a ScriptTerminal, built the way a test reads them:
//
//   using testsupport::operator+;
//   term.add(repeat(keys::kTab, 3) + keys_of({keys::kF1, keys::kEsc}) + tui::type("UPS"));
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "tui/script_terminal.hpp"

namespace testsupport {

// `a`, then `b`.
std::vector<tui::Event> operator+(std::vector<tui::Event> a, const std::vector<tui::Event>& b);

// The key `key_code` pressed `times` times.
std::vector<tui::Event> repeat(int key_code, int times);

// One key press per code, in order.
std::vector<tui::Event> keys_of(std::initializer_list<int> codes);

}  // namespace testsupport
