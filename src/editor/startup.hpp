#pragma once
// The decisions start-up takes before it draws anything: the mode from the
// program's own name, the data root, the vendor code of the command line.
#include <optional>
#include <string>
#include <string_view>

namespace editor {

inline constexpr std::string_view kHelpFileName = "korv_ed.hlp";
// The data root of the single-catalogue mode, on the current drive.
inline constexpr std::string_view kSingleCatalogueRoot = "\\korvprod\\";

// true for KORV_ED (full mode), false for TOVA_ED, nullopt for any other
// name: the file name of argv[0] without directory and extension, in any
// letter case. The name the program was started under counts, never where a
// link points.
std::optional<bool> fullversion_for_program(std::string_view argv0);

// The name the editor calls itself in --help and its messages: korv_ed, or
// tova_ed in single-catalogue mode.
std::string_view program_name(bool fullversion);

// The data root with its trailing separator: KORAVEN in full mode (empty
// when it is unset or empty), "\korvprod\" in single-catalogue mode.
std::string korvdir_for(bool fullversion, const char* koraven);

// The vendor code given on the command line: the first argument, full mode
// only, cut to the longest text the program holds.
std::string command_line_code(bool fullversion, int argc, char** argv);

}  // namespace editor
