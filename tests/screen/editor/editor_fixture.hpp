#pragma once
// A data root in a temporary folder, and the whole editor run on it against
// a terminal that keeps every screen it waited on, for the start-up and menu
// tests.
#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue/file_set.hpp"
#include "catalogue/vendor_file.hpp"
#include "app/run_editor.hpp"
#include "platform/files.hpp"
#include "support/recording_terminal.hpp"
#include "support/temp_dir.hpp"
#include "tui/keys.hpp"
#include "tui/script_terminal.hpp"
#include "tui/ui.hpp"

namespace edtest {

// Under this name too, for the screen tests built on this fixture.
using RecordingTerminal = testsupport::RecordingTerminal;

inline const tui::Event kAltX = tui::key(tui::keys::alt_key('X'));

// The whole editor from the colour scheme on, against the script; returns
// its exit code.
inline int run(RecordingTerminal& term, bool full, const char* koraven, const std::string& code = {}) {
  tui::Ui ui(term);
  return app::run_editor_on(ui, full, koraven, code);
}

class DataRoot {
 public:
  DataRoot() { dir.write("korv_ed.hlp", help_file()); }

  // The data root as KORAVEN names it (no trailing separator).
  std::string koraven() const { return dir.path(); }
  std::string korvdir() const { return dir.path() + "/"; }

  static std::string help_file() {
    return platform::read_file(KORV_SOURCE_DIR "/data/korv_ed.hlp");
  }

  // A vendor file with the given vendors (code, name), each with its
  // directory and default files.
  void add_vendors(const std::vector<std::pair<std::string, std::string>>& list) const {
    catalogue::VendorFiles files;
    if (!dir.exists("koraven.vnd")) catalogue::create_vendor_file(korvdir(), true, files);
    std::int16_t scramble = 7;
    for (const auto& [code, name] : list) {
      catalogue::vendors v;
      v.vendor_name = name;
      v.set_code(code, scramble++);
      catalogue::append_vendor(korvdir(), v);
      const std::string fpath = catalogue::vendor_dir(korvdir(), code);
      platform::make_dir(fpath);
      catalogue::filecheck(files, korvdir(), fpath, name);
    }
  }

  testsupport::TempDir dir;
};

}  // namespace edtest
