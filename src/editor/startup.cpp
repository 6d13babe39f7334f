/*
 * Derives the mode, the data root and the command-line vendor code from argv and the KORAVEN
 * value.
 */
#include "editor/startup.hpp"

#include "platform/dos_path.hpp"
#include "platform/text.hpp"

namespace editor {

std::optional<bool> fullversion_for_program(std::string_view argv0) {
  // Upcasing makes "korv_ed" and "Korv_Ed" both give full mode.
  const std::string name = platform::upcase(platform::base_name_without_extension(argv0));
  if (name == "KORV_ED") return true;
  if (name == "TOVA_ED") return false;
  return std::nullopt;
}

std::string_view program_name(bool fullversion) { return fullversion ? "korv_ed" : "tova_ed"; }

std::string korvdir_for(bool fullversion, const char* koraven) {
  if (!fullversion) return std::string(kSingleCatalogueRoot);
  // An unset or empty KORAVEN yields an empty root rather than a path.
  if (koraven == nullptr || *koraven == '\0') return {};
  return platform::fixpath(platform::cut(koraven));
}

std::string command_line_code(bool fullversion, int argc, char** argv) {
  // Single-catalogue mode ignores any argument.
  if (!fullversion || argc < 2 || argv[1] == nullptr) return {};
  return platform::cut(argv[1]);
}

}  // namespace editor
