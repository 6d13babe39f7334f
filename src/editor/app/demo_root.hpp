#pragma once
// A data root to try the editor on: the help file, three vendors with a few
// products, categories, shipping and payment methods each, and the three
// control files, all made through the same file layer the editor uses.
#include <string>
#include <string_view>

namespace editor {

// Makes the demo root in `dir` (a host directory, made when missing) with
// the given help file. Does nothing and returns false when `dir` already
// holds a vendor file.
bool make_demo_root(const std::string& dir, std::string_view help_file);

}  // namespace editor
