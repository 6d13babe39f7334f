// The code of docs/toolkit.md, compiled and run. Every C++ block of the
// guide stands in this file as it stands there, in the place its text
// describes (the last test checks that it does), so a call the code no
// longer has, or a block changed in the guide alone, fails the build or
// the tests.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/record_layout.hpp"
#include "catalogue/record_moves.hpp"
#include "catalogue/ship_pay_files.hpp"
#include "catalogue/shipper_record.hpp"
#include "editor/editor_state.hpp"
#include "editor/help_viewer.hpp"
#include "editor/list_look.hpp"
#include "forms/form_rows.hpp"
#include "forms/record_form.hpp"
#include "platform/files.hpp"
#include "platform/record_file.hpp"
#include "screens/category_form.hpp"
#include "screens/name_lists.hpp"
#include "screens/record_list.hpp"
#include "screens/record_screen.hpp"
#include "screens/ship_pay_forms.hpp"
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
#include "widgets/korvhelp.hpp"
#include "widgets/qv_controls.hpp"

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

platform::RecordFile open_coupons(std::string_view path) { return platform::RecordFile::open(path, kCouponSize); }
void delete_coupon(platform::RecordFile& file, std::size_t position) { delete_record(file, position); }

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

// "The record's descriptor table", beside the real one.
namespace guide_record {
using namespace catalogue;

// catalogue/shipper_record.hpp: column name, offset, size; a number's shape (whole and decimal digits)
namespace shipper_field {
inline constexpr auto method = text_field<&shippers::method>("method", 0, 51);  // 50 characters and a zero
inline constexpr auto pricea = single_field<&shippers::pricea>("pricea", 51, {5, 2});  // IEEE single
inline constexpr auto priceb = single_field<&shippers::priceb>("priceb", 55, {5, 2});
inline constexpr auto weighta = single_field<&shippers::weighta>("weighta", 59, {5, 3});
inline constexpr auto weightb = single_field<&shippers::weightb>("weightb", 63, {5, 3});
}  // namespace shipper_field

inline constexpr std::array kShipperFields = {shipper_field::method, shipper_field::pricea, shipper_field::priceb,
                                              shipper_field::weighta, shipper_field::weightb};
static_assert(fills_record(kShipperFields, kShipperSize));

}  // namespace guide_record

// "The form and its screen", beside the real one.
namespace guide_form {
using namespace screens;

// screens/shipper_form.cpp
// The help topics (lines of korv_ed.hlp) of the fields and the buttons.
enum ShipperTopic { kMethodTopic = 14, kPriceaTopic, kWeightaTopic, kPricebTopic, kWeightbTopic, kButtonsTopic };

// The weights' unit, after each weight field, in the box's own colours.
void write_units(tui::Ui& ui) {
  ui.screen.write(48, 7, "pound", widgets::IOSCR_COL);
  ui.screen.write(54, 9, "pound", widgets::IOSCR_COL);
}

forms::FormTable<catalogue::shippers> shipper_form() {
  namespace S = catalogue::shipper_field;
  using forms::fixed, forms::text;
  return {
      {2, 3, 78, 14, " Shipper Information "},  // box and title
      {
          // rows, in Tab order: the bound field, column, row (and a text's width)
          text<S::method>(15, 5, 35).labelled("Method").help(kMethodTopic).carry()
              .prompt("Enter shiping method (Will call, UPS, FEDX, UPS RED, etc..)"),
          fixed<S::pricea>(15, 7).labelled("Amount").help(kPriceaTopic).erase_default().carry()
              .prompt("Enter price for the first weight unit"),
          fixed<S::weighta>(38, 7).labelled("for the first").help(kWeightaTopic).erase_default().carry()
              .prompt("Enter the weight in pounds of the first weight unit"),
          fixed<S::priceb>(15, 9).labelled("Amount").help(kPricebTopic).erase_default().carry()
              .prompt("Enter price each additional weight unit"),
          fixed<S::weightb>(44, 9).labelled("for each additional").help(kWeightbTopic).erase_default()
              .carry().prompt("Enter the weight in pounds of the additional weight units"),
      },
      {
          // buttons: Alt + the hot letter; help topic; what Enter does there, on row 25
          {"  ~S~ave  ", 16, 12, tui::tAction::Finished, kButtonsTopic,
           "Save the shipping method and go back to the list"},
          {" ~C~ancel ", 36, 12, tui::tAction::Escaped, kButtonsTopic,
           "Go back to the list without saving"},
          {" ~D~elete ", 56, 12, tui::tAction::Stop1, kButtonsTopic,
           "Delete the shipping method at once (nothing asks first)"},
      },
  };
}

const RecordScreen<catalogue::shippers> kShipperScreen{
    .table = shipper_form,
    .clipboard = true,       // F4/F5 carry the .carry() rows; false: no keys
    .decorate = write_units,  // text in the box besides the rows
    .on_save = [](editor::EditorState&, catalogue::shippers& rec) { shipper_weights_on_save(rec); },
    .remove = catalogue::delete_shipper,  // Delete
};

}  // namespace guide_form

// "The editor's lists: one look each", beside the real preset.
namespace guide_look {
using namespace editor;

inline constexpr ListLook kVendorList{
    .window = {.x1 = 7, .y1 = 3, .x2 = 74, .y2 = 21, .title = " Select a Vendor "},
    .column_width = 63,
    .help_topic = 36,
    .hints = "~ENTER~ select  ~ESC~ Abort"};

}  // namespace guide_look

static_assert(guide_look::kVendorList.window.x1 == editor::kVendorList.window.x1 &&
              guide_look::kVendorList.window.y1 == editor::kVendorList.window.y1 &&
              guide_look::kVendorList.window.x2 == editor::kVendorList.window.x2 &&
              guide_look::kVendorList.window.y2 == editor::kVendorList.window.y2 &&
              guide_look::kVendorList.window.title == editor::kVendorList.window.title &&
              guide_look::kVendorList.column_width == editor::kVendorList.column_width &&
              guide_look::kVendorList.help_topic == editor::kVendorList.help_topic &&
              guide_look::kVendorList.ends_on_insert == editor::kVendorList.ends_on_insert &&
              guide_look::kVendorList.hints == editor::kVendorList.hints);

// "Record lists".
namespace guide_list {

void edit_shippers(editor::EditorState& st, tui::Ui& ui) {
  platform::RecordFile file = catalogue::open_shippers(st.files.shipfile);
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

TEST(ToolkitGuide, TheDescriptorTableIsTheShippersOwn) {
  ASSERT_EQ(guide_record::kShipperFields.size(), catalogue::kShipperFields.size());
  for (std::size_t i = 0; i < catalogue::kShipperFields.size(); ++i) {
    const auto& shown = guide_record::kShipperFields[i];
    const auto& real = catalogue::kShipperFields[i];
    SCOPED_TRACE(real.name);
    EXPECT_EQ(shown.name, real.name);
    EXPECT_EQ(shown.offset, real.offset);
    EXPECT_EQ(shown.size, real.size);
    EXPECT_EQ(shown.kind, real.kind);
    EXPECT_EQ(shown.shape.whole, real.shape.whole);
    EXPECT_EQ(shown.shape.decimals, real.shape.decimals);
  }
}

TEST(ToolkitGuide, TheShipperFormIsTheEditorsOwn) {
  const forms::FormTable<catalogue::shippers> shown = guide_form::shipper_form();
  const forms::FormTable<catalogue::shippers> real = screens::shipper_form();
  EXPECT_EQ(shown.box.title, real.box.title);
  EXPECT_EQ(std::make_pair(shown.box.x1, shown.box.y1), std::make_pair(real.box.x1, real.box.y1));
  EXPECT_EQ(std::make_pair(shown.box.x2, shown.box.y2), std::make_pair(real.box.x2, real.box.y2));
  ASSERT_EQ(shown.rows.size(), real.rows.size());
  for (std::size_t i = 0; i < real.rows.size(); ++i) {
    const forms::RowLook& a = shown.rows[i];
    const forms::RowLook& b = real.rows[i];
    SCOPED_TRACE(b.label);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(std::make_pair(a.x, a.y), std::make_pair(b.x, b.y));
    EXPECT_EQ(std::make_pair(a.width, a.decimals), std::make_pair(b.width, b.decimals));
    EXPECT_EQ(a.label, b.label);
    EXPECT_EQ(a.message, b.message);
    EXPECT_EQ(a.topic, b.topic);
    EXPECT_EQ(a.rules, b.rules);
    EXPECT_EQ(a.carried, b.carried);
  }
  ASSERT_EQ(shown.buttons.size(), real.buttons.size());
  for (std::size_t i = 0; i < real.buttons.size(); ++i) {
    SCOPED_TRACE(real.buttons[i].label);
    EXPECT_EQ(shown.buttons[i].label, real.buttons[i].label);
    EXPECT_EQ(std::make_pair(shown.buttons[i].x, shown.buttons[i].y),
              std::make_pair(real.buttons[i].x, real.buttons[i].y));
    EXPECT_EQ(shown.buttons[i].action, real.buttons[i].action);
    EXPECT_EQ(shown.buttons[i].topic, real.buttons[i].topic);
    EXPECT_EQ(shown.buttons[i].message, real.buttons[i].message);
  }
  EXPECT_EQ(guide_form::kShipperScreen.clipboard, screens::kShipperScreen.clipboard);
  EXPECT_EQ(guide_form::kShipperScreen.remove, screens::kShipperScreen.remove);
  tui::ScriptTerminal term;
  tui::Ui ui{term};
  guide_form::kShipperScreen.decorate(ui);
  EXPECT_EQ(ui.screen.text(48, 7, 5), "pound");
}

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
  platform::RecordFile file = catalogue::open_coupons(dir.file("koraven.cpn"));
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
  tui::tAction a = form.Go();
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
  EXPECT_EQ(form.Go(), tui::tAction::Finished);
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

// The block stands in `source` as consecutive lines, each with the same
// indent before it (a blank line stands for a blank one).
bool stands_in(const std::vector<std::string>& block, const std::vector<std::string>& source) {
  for (std::size_t start = 0; start + block.size() <= source.size(); ++start) {
    const std::string& first = source[start];
    if (first.size() < block[0].size() || first.compare(first.size() - block[0].size(), block[0].size(), block[0]) != 0)
      continue;
    const std::string indent = first.substr(0, first.size() - block[0].size());
    if (indent.find_first_not_of(' ') != std::string::npos) continue;
    bool all = true;
    for (std::size_t i = 1; i < block.size() && all; ++i) {
      const std::string& line = source[start + i];
      all = block[i].empty() ? line.find_first_not_of(' ') == std::string::npos : line == indent + block[i];
    }
    if (all) return true;
  }
  return false;
}

TEST(ToolkitGuide, EveryCodeBlockOfTheGuideStandsInThisFile) {
  std::ifstream guide(testsupport::source_file("docs/toolkit.md"));
  ASSERT_TRUE(guide) << "the guide";
  const std::vector<std::vector<std::string>> blocks = cpp_blocks(guide);
  ASSERT_FALSE(blocks.empty());
  std::ifstream self(testsupport::source_file("tests/screen/editor/toolkit_guide_test.cpp"));
  ASSERT_TRUE(self) << "this file";
  std::vector<std::string> source;
  for (std::string line; std::getline(self, line);) source.push_back(line);
  for (const std::vector<std::string>& block : blocks) {
    std::string text;
    for (const std::string& line : block) text += line + "\n";
    EXPECT_TRUE(!block.empty() && stands_in(block, source)) << "a block of the guide not in this file:\n" << text;
  }
}

}  // namespace
