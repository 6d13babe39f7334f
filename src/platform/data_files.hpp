#pragma once
// The files the distribution ships (the help file, the export's template
// table, the demo's sample transactions), found from where the running
// program is: <bin>/<the install's path from bin to its data> when
// installed, <build>/share/koraven in the build tree. Nothing is compiled
// in but the relative step, so an installed tree can be moved.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The directory of the running program ("" when the system cannot say).
std::string program_directory();

// The directories looked in, in order.
std::vector<std::string> shipped_data_directories();

// The host path of the shipped file `name`; Failure naming the places
// looked in when none holds it.
std::string shipped_file(std::string_view name);

}  // namespace platform
