#pragma once
// A vendor's catalogue in a temporary folder, with the help file, and an
// editor state bound to it, for the product screens.
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/product_record.hpp"
#include "editor/editor_state.hpp"
#include "screen/editor/editor_fixture.hpp"
#include "support/temp_dir.hpp"

namespace prodtest {

inline catalogue::Products product(const std::string& desc, float price, std::int16_t itemnr) {
  catalogue::Products p = catalogue::new_product(itemnr);
  p.desc = desc;
  p.price = price;
  return p;
}

// Products "Product 1" to "Product n", priced 1.25, 2.25...
inline std::string numbered_products(int n) {
  std::string bytes;
  for (int i = 1; i <= n; ++i)
    bytes += product("Product " + std::to_string(i), static_cast<float>(i) + 0.25f,
                     static_cast<std::int16_t>(i)).encode();
  return bytes;
}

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
