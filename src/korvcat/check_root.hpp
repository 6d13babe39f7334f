#pragma once
// A read-only look at a data root: every fault the store program, the
// editor or the export would trip over, one line each, "file:record: problem"
// ("file: problem" for the file as a whole). (korvcat check plays back what
// killed changes left before it looks: root_recovery.hpp.)
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace korvcat {

// The number of problems reported; `vendors` empty: every listed vendor.
// `under_way`, when another program holds the root, is what a journal found
// is reported as: that program's change under way, not one left over.
std::size_t check_root(std::string_view korvdir, const std::vector<std::string>& vendors, std::ostream& out,
                       std::string_view under_way = {});

}  // namespace korvcat
