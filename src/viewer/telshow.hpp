#pragma once
// TELSHOW: shows the message file named by the first argument, its Ctrl-A
// codes turned into ANSI, and leaves the caller's terminal at normal colours.
#include <string_view>
#include <vector>

#include "viewer/key_wait.hpp"
#include "viewer/output.hpp"
#include "viewer/printfile.hpp"

namespace viewer {

// Exit statuses, for a BBS event script that wants to know.
inline constexpr int kShown = 0;
inline constexpr int kNotShown = 1;  // missing, unreadable, locked, too large
inline constexpr int kUsage = 2;     // no file named

// `args` are the command-line arguments after the program's name; only the
// first is used. Everything goes to `out`, flushed before returning.
int telshow(const std::vector<std::string_view>& args, Output& out, KeyWait& keys, const PrintfileSeams& seams = {});

}  // namespace viewer
