// The code of docs/toolkit.md, compiled and run. A C++ block of the guide
// that names its source file stands there as shown; every other block stands
// in this file, in the place its text describes (the last test checks both),
// so a call the code no longer has, or a block changed in the guide alone,
// fails the build or the tests.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/record_codec.hpp"
#include "catalogue/record_moves.hpp"
#include "catalogue/ship_pay_files.hpp"
#include "catalogue/shipper_record.hpp"
#include "editor/editor_state.hpp"
#include "editor/help_viewer.hpp"
#include "editor/list_look.hpp"
#include "forms/form_rows.hpp"
#include "forms/record_form.hpp"
#include "platform/files.hpp"
#include "screens/category_form.hpp"
#include "screens/name_lists.hpp"
#include "screens/record_list.hpp"
#include "screens/record_screen.hpp"
#include "screens/ship_pay_forms.hpp"
#include "storage/record_file.hpp"
#include "support/events.hpp"
#include "support/programs.hpp"
#include "support/recording_terminal.hpp"
#include "support/records.hpp"
#include "support/screen_run.hpp"
#include "support/temp_dir.hpp"
#include "tui/browse_window.hpp"
#include "tui/form.hpp"
#include "tui/keys.hpp"
#include "tui/menu_bar.hpp"
#include "tui/message_box.hpp"
#include "tui/pick_list.hpp"
#include "tui/script_terminal.hpp"
#include "widgets/form_box.hpp"
#include "widgets/qv_controls.hpp"
#include "widgets/screen_frame.hpp"

// "Adding a record screen": the guide's new kind, as its two files would
// hold it, with the file helpers and the table the guide only names.
namespace catalogue {
namespace {

inline constexpr std::size_t kCouponSize = 15;

struct coupons {
  std::string raw = std::string(kCouponSize, '\0');  // the bytes as read
  std::string code;
  float off = 0;

  static coupons decode(std::string_view raw);
  std::string encode() const;
};

namespace coupon_field {
inline constexpr auto code = text_field<&coupons::code>("code", 0, 11);
inline constexpr auto off = single_field<&coupons::off>("off", 11, {5, 2});
}  // namespace coupon_field

inline constexpr std::array kCouponFields = {coupon_field::code, coupon_field::off};
static_assert(fills_record(kCouponFields, kCouponSize));

inline coupons coupons::decode(std::string_view raw) { return decode_record(kCouponFields, raw); }
inline std::string coupons::encode() const { return encode_record(kCouponFields, *this); }

storage::RecordFile open_coupons(std::string_view path) { return storage::RecordFile::open(path, kCouponSize); }
void delete_coupon(storage::RecordFile& file, std::size_t position) { delete_record(file, position); }

}  // namespace
}  // namespace catalogue

namespace screens {
namespace {

forms::FormTable<catalogue::coupons> coupon_form() {
  namespace C = catalogue::coupon_field;
  return {{10, 5, 70, 12, " Coupon "},
          {forms::text<C::code>(20, 7, 10).labelled("Code").carry(), forms::fixed<C::off>(20, 9).labelled("Off")},
          {{"  ~S~ave  ", 16, 11, tui::tAction::Finished, 0}, {" ~D~elete ", 56, 11, tui::tAction::Stop1, 0}}};
}

const RecordScreen<catalogue::coupons> kCouponScreen{
    .table = coupon_form, .clipboard = true, .remove = catalogue::delete_coupon};

}  // namespace
}  // namespace screens

namespace {

namespace keys = tui::keys;
using testsupport::operator+;
using tui::key;

// "Record lists".
namespace guide_list {

void edit_shippers(editor::EditorState& st, tui::Ui& ui) {
  storage::RecordFile file = catalogue::open_shippers(st.files.shipfile);
  const auto pick = [&] {
    return screens::pick_record(st, ui, editor::kShipperList, screens::shipper_list_lines(file), st.lastprodpick);
  };
  screens::edit_record_list(st, st.lastprodpick,
                            {pick, [&](int n) { screens::edit_record(screens::kShipperScreen, st, ui, file, n); },
                             [&](int n) { catalogue::insert_shipper(file, static_cast<std::size_t>(n)); }});
  file.close();
}

}  // namespace guide_list

// "A record kept elsewhere": the category form's run, with Save and Delete
// doing to the list what the editor's do (without the products).
namespace guide_category {
using namespace screens;

void save_catagory(editor::EditorState& st, tui::Ui&, std::size_t at, const std::string&, const std::string& name) {
  st.files.catagories[at] = name;
}
void delete_catagory(editor::EditorState& st, tui::Ui&, std::size_t at, const std::string&) {
  st.files.catagories.erase(st.files.catagories.begin() + static_cast<std::ptrdiff_t>(at));
}

void edit_name(editor::EditorState& st, tui::Ui& ui, std::size_t at) {
  const CategoryName old{st.files.catagories[at]};
  const RecordScreen<CategoryName> kCategoryScreen{.table = category_form};
  run_record_screen(kCategoryScreen, st, ui, old, [&](tui::tAction ended, forms::RecordForm<CategoryName>& form) {
    if (ended == tui::tAction::Finished) save_catagory(st, ui, at, old.name, form.current().name);
    else if (ended == tui::tAction::Stop1) delete_catagory(st, ui, at, old.name);
    return true;
  });
}

}  // namespace guide_category

// A vendor with the help file, in the editor's state, on a terminal that
// keeps every screen.
class Guide : public testing::Test {
 protected:
  Guide() {
    dir.write("korv_ed.hlp", platform::read_file(testsupport::source_file("data/korv_ed.hlp")));
    st.korvdir = dir.path() + "/";
    st.activevendor = "ACME";
    st.files.shipfile = dir.file("koraven.shp");
  }

  testsupport::TempDir dir;
  editor::EditorState st;
  testsupport::RecordingTerminal term;
  tui::Ui ui{term};
};

TEST_F(Guide, ARecordKeptElsewhereRunsTheSameDescription) {
  st.files.catagories = {"Books", "Games"};
  term.add(std::vector<tui::Event>{key(keys::kCtrlY)} + tui::type("Novels") + std::vector<tui::Event>{key(keys::kF10)});
  guide_category::edit_name(st, ui, 0);
  EXPECT_TRUE(term.ever_showed(" Catagory Name "));
  term.add({key(keys::alt_key('D'))});
  guide_category::edit_name(st, ui, 1);
  EXPECT_EQ(st.files.catagories, std::vector<std::string>{"Novels"});
  EXPECT_EQ(term.pending(), 0u);
}

TEST_F(Guide, TheNewKindIsEditedSavedAndDeletedByItsDescription) {
  catalogue::coupons spring;
  spring.code = "SPRING";
  spring.off = 10;
  dir.write("koraven.cpn", spring.encode() + spring.encode());
  storage::RecordFile file = catalogue::open_coupons(dir.file("koraven.cpn"));
  term.add(std::vector<tui::Event>{key(keys::kCtrlY)} + tui::type("SUMMER") + std::vector<tui::Event>{key(keys::kF10)});
  screens::edit_record(screens::kCouponScreen, st, ui, file, 1);
  term.add({key(keys::alt_key('D'))});
  screens::edit_record(screens::kCouponScreen, st, ui, file, 0);
  file.close();
  const std::string bytes = dir.read("koraven.cpn");
  ASSERT_EQ(bytes.size(), catalogue::kCouponSize);
  const catalogue::coupons kept = catalogue::coupons::decode(bytes);
  EXPECT_EQ(kept.code, "SUMMER");
  EXPECT_FLOAT_EQ(kept.off, 10);
  EXPECT_EQ(term.pending(), 0u);
}

TEST_F(Guide, AFormBuiltFromItsItems) {
  std::vector<int> asked;
  const auto help = [&](int id) { asked.push_back(id); };
  term.add(std::vector<tui::Event>{key(keys::kF1)} + tui::type("UPS") + std::vector<tui::Event>{key(keys::kF10)});
  widgets::FormBox box(ui, 10, 4, 70, 14, " Shipping Method ");  // drawn now, removed at return
  widgets::QVStringIOOBJ method(27, 6, 30);  // 30 columns
  method.SetLabel("Method");
  method.SetMessage(2, 25, "Enter the name of the shipping method");
  method.SetID(1);
  tui::FormOBJ form(ui);
  widgets::add_form_keys(form, help);  // F1 (with a help hook), Tab, Shift+Tab, F10, Esc, Up, Down
  form.AddItem(method);                // fields in Tab order
  widgets::add_button(form, 16, 12, "  ~S~ave  ", tui::tAction::Finished, 6);
  tui::tAction a = form.go();
  EXPECT_EQ(a, tui::tAction::Finished);
  EXPECT_EQ(method.GetValue(), "UPS");
  EXPECT_EQ(asked, std::vector<int>{1});
  EXPECT_TRUE(term.ever_showed(" Shipping Method "));
}

TEST_F(Guide, TheFrameAndTheBoxes) {
  term.add({key(keys::kEnter), key(keys::kEnter), key(keys::alt_key('Y'))});
  widgets::Frame frame(ui, widgets::FrameMode::editor_full(st.activevendor));
  // editor_single() in single-catalogue mode, installer() in the installer
  frame.ClearDesktop();
  frame.TopHelp("~F1~ Help  ~F4~ Copy  ~F5~ Paste");
  frame.BottomHelp("~ENTER~ select   ~INS~ insert   ~ESC~ Abort");
  frame.ErrorMsg(widgets::messagerec::of("Error!", {" Invalid Category ", "", " Press F2 to select from list. "}));
  frame.startsort();  /* sort */  frame.endsort();
  tui::message_box(ui, "  Clipboard  ", {"", " Copy to clipboard complete. ", ""});
  const std::vector<std::string> lines = {"", " Delete the vendor? ", ""};
  tui::tAction a = tui::prompt_box(ui, " Please Confirm ", lines, tui::tAction::Stop1, tui::tAction::Escaped);
  // Yes gives the first action, No the second, Esc Escaped, F10 Finished.
  EXPECT_EQ(a, tui::tAction::Stop1);
  EXPECT_TRUE(term.ever_showed(" Invalid Category "));
  EXPECT_TRUE(term.ever_showed(" Copy to clipboard complete. "));
  EXPECT_TRUE(term.ever_showed(" Delete the vendor? "));
  EXPECT_EQ(ui.screen.text(2, 25, 12), "ENTER select");
  EXPECT_EQ(ui.screen.text(73, 1, 4), "ACME");
  EXPECT_EQ(term.pending(), 0u);
}

TEST_F(Guide, APickListOnItsOptions) {
  const std::vector<std::string> lines = {"Check", "Visa", "Cash"};
  int last_pick = 1;
  int status = -1;
  term.add({key(keys::kF1), key(keys::kEsc), key(keys::kDown), key(keys::kEnter)});
  tui::PickListOptions o;
  o.window = {.x1 = 10, .y1 = 3, .x2 = 70, .y2 = 21, .title = " Select a Pay Method "};  // 17 rows of entries
  o.column_width = 61;
  o.normal = 0x70;
  o.highlighted = 0x1F;
  o.ends_on_insert = true;  // Ins ends the list too
  o.start = last_pick;      // below the first screenful: it becomes the top row
  o.key_hook = [&](int key, int, int, int) {
    if (key == tui::keys::kF1) editor::ShowHelp(st, ui, 20);
    return tui::HookAnswer::Pass;
  };
  tui::PickResult r = tui::run_pick_list(ui, o, lines);
  last_pick = r.entry;  // from 1; 0 only for an empty list
  status = r.ended == tui::PickEnd::Insert ? 2
         : r.ended == tui::PickEnd::Enter  ? 0 : 1;  // Escape and Close: 1
  EXPECT_EQ(last_pick, 2);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(term.ever_showed("[020]"));
  EXPECT_TRUE(term.ever_showed(" Select a Pay Method "));
}

TEST_F(Guide, AListInItsPreset) {
  const std::vector<std::string> lines = {"ABC       Books", "TOYS      Toys"};
  term.add({key(keys::kDown), key(keys::kEnter)});
  editor::show_list_hints(st, ui, editor::kVendorList);  // its hints and the search keys
  tui::PickResult picked = editor::run_list(st, ui, editor::kVendorList, lines);
  EXPECT_EQ(picked.ended, tui::PickEnd::Enter);
  EXPECT_EQ(picked.entry, 2);
  ASSERT_FALSE(term.waited_on.empty());
  const tui::Screen& shown = term.waited_on.front();
  EXPECT_TRUE(testsupport::shows(shown, " Select a Vendor "));
  EXPECT_EQ(testsupport::prompt_of(shown), "ENTER select  ESC Abort   Ctrl+F Find");
}

TEST_F(Guide, ARecordListAndItsEditLoop) {
  dir.write("koraven.shp", testsupport::numbered_shippers(2));
  // Ins on the empty line appends and opens the new record; Cancel keeps it.
  term.add({key(keys::kEnd), key(keys::kIns), key(keys::kEsc), key(keys::kEsc)});
  guide_list::edit_shippers(st, ui);
  const std::string bytes = dir.read("koraven.shp");
  ASSERT_EQ(bytes.size(), 3 * catalogue::kShipperSize);
  EXPECT_EQ(catalogue::shippers::decode(bytes.substr(2 * catalogue::kShipperSize)).method, "New Shipper");
  EXPECT_EQ(st.status, screens::kListLeft);
  EXPECT_EQ(term.pending(), 0u);
}

TEST_F(Guide, TheMenuBarAndABrowseWindow) {
  const bool any_vendor = false;
  const int Lastmain = 1;
  const int Lastsub = 3;
  const bool menudown = true;
  term.add({key(keys::kEnter)});  // on New Vendor, where the bar opens
  tui::Submenu files;
  files.add(" ~S~elect Vendor   ", 401, any_vendor);
  files.add("-");  // a separator: numbered, never chosen
  files.add(" ~N~ew Vendor     ", 402);
  tui::MenuBar bar;
  bar.add(" ~V~endors ", std::move(files));
  bar.add_special_key(tui::keys::alt_key('X'), 106);
  bar.set_active(Lastmain);
  bar.set_active_sub(Lastsub);
  int code = bar.run(ui, /*pulled_down=*/menudown);  // 0: Esc on the bar
  EXPECT_EQ(code, 402);

  const std::vector<std::string> notes = {"first", "second"};
  term.add({key(keys::kEsc)});
  const tui::WindowLook look{.y1 = 2, .title = " Notes ", .shadow = false};
  tui::BrowseEnd end = tui::run_browse(ui, look, notes);  // Escape or Close
  EXPECT_EQ(end, tui::BrowseEnd::Escape);
}

TEST(ToolkitGuideTesting, AScreenAgainstAScript) {
  tui::ScriptTerminal term;
  tui::Ui ui{term};
  widgets::QVStringIOOBJ category(27, 5, 30);
  tui::FormOBJ form(ui);
  widgets::add_form_keys(form);
  form.AddItem(category);
  term.add(tui::type("Books"));
  term.add(tui::key(tui::keys::kF10));
  EXPECT_EQ(form.go(), tui::tAction::Finished);
  EXPECT_EQ(category.GetValue(), "Books");
  EXPECT_EQ(term.last_drawn().text(27, 5, 5), "Books");
}

// The guide's C++ blocks, each as its lines with the fence's indent taken
// off.
std::vector<std::vector<std::string>> cpp_blocks(std::istream& markdown) {
  std::vector<std::vector<std::string>> blocks;
  std::string line;
  std::vector<std::string>* open = nullptr;
  std::size_t indent = 0;
  while (std::getline(markdown, line)) {
    const std::size_t text = line.find_first_not_of(' ');
    const std::string_view trimmed = text == std::string::npos ? "" : std::string_view(line).substr(text);
    if (!open && trimmed == "```cpp") {
      open = &blocks.emplace_back();
      indent = text;
    } else if (open && trimmed == "```") {
      open = nullptr;
    } else if (open) {
      open->push_back(line.substr(std::min(indent, text == std::string::npos ? line.size() : text)));
    }
  }
  return blocks;
}

// Lines of `block` from `from` up to a "// ..." line (or its end) stand in
// `source` as consecutive lines, each with the same indent before it (a
// blank line stands for a blank one); where they start, or npos.
std::size_t find_run(const std::vector<std::string>& block, std::size_t from, std::size_t to,
                     const std::vector<std::string>& source, std::size_t at) {
  const std::size_t length = to - from;
  for (std::size_t start = at; start + length <= source.size(); ++start) {
    const std::string& head = block[from];
    const std::string& first = source[start];
    if (first.size() < head.size() || first.compare(first.size() - head.size(), head.size(), head) != 0) continue;
    const std::string indent = first.substr(0, first.size() - head.size());
    if (indent.find_first_not_of(' ') != std::string::npos) continue;
    bool all = true;
    for (std::size_t i = 1; i < length && all; ++i) {
      const std::string& line = source[start + i];
      const std::string& want = block[from + i];
      all = want.empty() ? line.find_first_not_of(' ') == std::string::npos : line == indent + want;
    }
    if (all) return start;
  }
  return std::string::npos;
}

// The block stands in `source`, its runs in order; "// ..." stands for any
// lines.
bool stands_in(const std::vector<std::string>& block, std::size_t first, const std::vector<std::string>& source) {
  std::size_t at = 0;
  std::size_t from = first;
  while (from < block.size()) {
    std::size_t to = from;
    while (to < block.size() && block[to] != "// ...") ++to;
    if (to > from) {
      const std::size_t start = find_run(block, from, to, source, at);
      if (start == std::string::npos) return false;
      at = start + (to - from);
    }
    from = to + 1;
  }
  return true;
}

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The source file a block's first line names ("// screens/shipper_form.cpp"),
// or nothing.
std::string named_source(const std::string& first_line) {
  if (first_line.rfind("// ", 0) != 0) return {};
  const std::string name = first_line.substr(3);
  const bool source = name.find(' ') == std::string::npos &&
                      (name.ends_with(".cpp") || name.ends_with(".hpp"));
  return source ? name : std::string();
}

TEST(ToolkitGuide, EveryCodeBlockOfTheGuideStandsInTheCodeItShows) {
  std::ifstream guide(testsupport::source_file("docs/toolkit.md"));
  ASSERT_TRUE(guide) << "the guide";
  const std::vector<std::vector<std::string>> blocks = cpp_blocks(guide);
  ASSERT_FALSE(blocks.empty());
  const std::vector<std::string> self = lines_of(testsupport::source_file("tests/screen/editor/toolkit_guide_test.cpp"));
  ASSERT_FALSE(self.empty()) << "this file";
  for (const std::vector<std::string>& block : blocks) {
    std::string text;
    for (const std::string& line : block) text += line + "\n";
    ASSERT_FALSE(block.empty());
    const std::string file = named_source(block[0]);
    if (file.empty()) {
      EXPECT_TRUE(stands_in(block, 0, self)) << "a block of the guide not in this test:\n" << text;
      continue;
    }
    const std::vector<std::string> source = lines_of(testsupport::source_file("src/" + file));
    EXPECT_FALSE(source.empty()) << "the guide names src/" << file << ", which the code does not have";
    EXPECT_TRUE(stands_in(block, 1, source)) << "a block of the guide not in src/" << file << ":\n" << text;
  }
}

}  // namespace
