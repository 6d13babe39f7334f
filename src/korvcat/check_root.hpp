#pragma once
// A read-only look at a data root: every fault the store program, the
// editor or the export would trip over, one line each, "file:record: problem"
// ("file: problem" for the file as a whole).
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace korvcat {

// The number of problems reported; `vendors` empty: every listed vendor.
std::size_t check_root(std::string_view korvdir, const std::vector<std::string>& vendors, std::ostream& out);

}  // namespace korvcat
