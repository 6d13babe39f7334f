#pragma once
// A vendor's catalogue in a temporary folder, with the help file, and an
// editor state bound to it, for the product screens.
#include <string>

#include "catalogue/product_record.hpp"
#include "editor/editor_state.hpp"
#include "screen/editor/editor_fixture.hpp"
#include "support/temp_dir.hpp"

namespace prodtest {

class Catalogue {
 public:
  explicit Catalogue(const std::string& products = {}) {
    dir.write("korv_ed.hlp", edtest::DataRoot::help_file());
    dir.write("koraven.cat", products);
    st.korvdir = dir.path() + "/";
    st.activevendor = "ACME";
    st.files.prodfile = dir.file("koraven.cat");
  }

  std::string bytes() const { return dir.read("koraven.cat"); }
  std::size_t count() const { return bytes().size() / catalogue::kProductSize; }
  catalogue::Products record(std::size_t n) const {
    return catalogue::Products::decode(bytes().substr(n * catalogue::kProductSize, catalogue::kProductSize));
  }

  testsupport::TempDir dir;
  editor::EditorState st;
};

}  // namespace prodtest
