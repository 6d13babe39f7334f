#pragma once
// The first form of the installer: where the distribution is and where the
// installation goes.
#include <string>
#include <string_view>
#include <vector>

#include "installer/install_state.hpp"
#include "tui/ui.hpp"

namespace installer {

// The file whose presence tells a distribution folder.
inline constexpr const char* kQtxArchive = "qtx.zip";
inline constexpr const char* kDocsArchive = "docs.zip";

// The error box's lines for a source folder without qtx.zip: the text the
// sysop has always seen, then the archives missing and the Linux folder
// looked in, so a wrong drive mapping shows.
std::vector<std::string> invalid_path_lines(std::string_view folder);

// Runs the path form. On Continue `source` and `dest` get the two paths with
// their trailing separator and `aborted` is false; on Abort or Esc `aborted`
// is true. The desktop is cleared afterwards.
void Get_Paths(InstallState& st, tui::Ui& ui);

}  // namespace installer
