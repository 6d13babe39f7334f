#pragma once
// A vendor's products and category list in a temporary folder, an editor
// state bound to them, and a scripted terminal, for the category screens.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "catalogue/category_list.hpp"
#include "catalogue/product_record.hpp"
#include "catalogue/record_fields.hpp"
#include "editor/editor_state.hpp"
#include "screen/editor/editor_fixture.hpp"
#include "screens/category_screens.hpp"
#include "support/screen_run.hpp"
#include "support/temp_dir.hpp"
#include "tui/keys.hpp"
#include "tui/ui.hpp"

namespace cattest_screens {

// One step of a script: a key code, or a text typed key by key.
struct Step {
  std::vector<tui::Event> events;
  Step(int code) : events{tui::key(code)} {}                   // NOLINT: a key is a step
  Step(const char* text) : events(tui::type(text)) {}          // NOLINT: so is a text
};

inline std::vector<tui::Event> script(std::initializer_list<Step> steps) {
  std::vector<tui::Event> out;
  for (const Step& s : steps) out.insert(out.end(), s.events.begin(), s.events.end());
  return out;
}

// The names joined as the category file holds them.
inline std::string cgy(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += n + "\r\n";
  return out;
}

class CategoryFolder {
 public:
  CategoryFolder() {
    dir.write("korv_ed.hlp", edtest::DataRoot::help_file());
    st.korvdir = dir.path() + "/";
    st.activevendor = "ACME";
    st.files.prodfile = dir.file("koraven.cat");
    st.files.catfile = dir.file("koraven.cgy");
    set_products({});
    set_categories({});
  }

  // Products "Item 0", "Item 1"... in these categories; the bytes past
  // each text's zero are not zero, so a rewrite that loses them shows.
  void set_products(const std::vector<std::string>& cats) {
    std::string bytes;
    for (std::size_t i = 0; i < cats.size(); ++i) {
      catalogue::Products p = catalogue::new_product(static_cast<std::int16_t>(i + 1));
      p.raw = std::string(catalogue::kProductSize, static_cast<char>('a' + i % 26));
      p.desc = "Item " + std::to_string(i);
      p.catagory = cats[i];
      bytes += p.encode();
    }
    dir.write("koraven.cat", bytes);
  }

  // The file as given, and the list as the vendor choice would load it.
  void set_category_file(const std::string& bytes) {
    dir.write("koraven.cgy", bytes);
    st.files.catagories = catalogue::read_categories(st.files.catfile);
  }
  void set_categories(const std::vector<std::string>& names) { set_category_file(cgy(names)); }

  std::string products() const { return dir.read("koraven.cat"); }
  std::string category_file() const { return dir.read("koraven.cgy"); }
  std::vector<std::string> product_records() const {
    std::vector<std::string> out;
    const std::string bytes = products();
    for (std::size_t at = 0; at + catalogue::kProductSize <= bytes.size(); at += catalogue::kProductSize)
      out.push_back(bytes.substr(at, catalogue::kProductSize));
    return out;
  }
  std::vector<std::string> product_categories() const {
    std::vector<std::string> out;
    for (const std::string& r : product_records())
      out.push_back(catalogue::get_text(r, catalogue::kCatagoryOffset, catalogue::kCatagorySize));
    return out;
  }

  testsupport::TempDir dir;
  editor::EditorState st;
};

// Edit Categories run over the folder against a script.
class CategoryScreen : public CategoryFolder {
 public:
  // Runs the command to its end; false when the script ran dry first.
  bool run(const std::vector<tui::Event>& events) {
    term.add(events);
    return testsupport::runs_to_end([&] { screens::edit_catagories(st, ui); }) && term.pending() == 0;
  }

  edtest::RecordingTerminal term;
  tui::Ui ui{term};
};

}  // namespace cattest_screens
