// Edit Shippers and Edit Pay Methods in a terminal: what the store program
// finds in koraven.shp and koraven.pay after an insert, typing and Save,
// and after a hang-up with a form open.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "support/editor_root.hpp"
#include "support/programs.hpp"
#include "support/pty_session.hpp"
#include "support/temp_dir.hpp"

namespace {

using testsupport::Key;
using testsupport::PtySession;
using testsupport::TempDir;

std::string le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

std::string le_single(float f) {
  const auto bits = std::bit_cast<std::uint32_t>(f);
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
  return out;
}

std::string text_field(const std::string& text, std::size_t size) {
  std::string out = text;
  out.resize(size, '\0');
  return out;
}

// Records as the store program reads them, byte for byte.
std::string shipper_bytes(const std::string& method, float pricea, float priceb, float weighta, float weightb) {
  return text_field(method, 51) + le_single(pricea) + le_single(priceb) + le_single(weighta) + le_single(weightb);
}
std::string paymethod_bytes(const std::string& name, int clearbd, const std::string& cardfmt, float limit,
                            float fee, float percentage) {
  return std::string("V\x01\x14\0\0\0\0", 7) + text_field(name, 61) + le16(clearbd) + text_field(cardfmt, 31) +
         le_single(limit) + le_single(fee) + le_single(percentage);
}

// What a new vendor's files hold.
const std::string kDefaultShipper = shipper_bytes("New Shipper", 0, 0, 0, 0);
const std::string kDefaultPaymethod = paymethod_bytes("New Pay Method", 0, "", 0, 0, 0);

// One of the two screens, reached from the menu bar.
struct Screen {
  char menu;             // Alt + this letter opens its menu
  const char* item;      // the menu item, then E runs it
  const char* list;      // the list's title
  const char* form;      // the form's title
  const char* file;      // below the vendor's folder
};
const Screen kShippers{'s', "Edit Shippers", " Select a Shipper ", " Shipper Information ", "koraven.shp"};
const Screen kPayMethods{'m', "Edit Pay Methods", " Select a Pay Method ", " Payment Method Information ",
                         "koraven.pay"};

// The editor started on vendor ACME.
class Editor {
 public:
  explicit Editor(const TempDir& root) : session_(testsupport::built_program("korv_ed"), testsupport::editor_options(root)) {}

  PtySession& s() { return session_; }

  void open(const Screen& sc) {
    ASSERT_TRUE(testsupport::pass_banner(s()));
    ASSERT_TRUE(testsupport::run_menu_item(s(), sc.menu, sc.item, 'e', sc.list));
  }
  void wait_form(const Screen& sc) {
    ASSERT_TRUE(s().wait_for_text(sc.form)) << s().dump();
    s().wait_quiet();
  }
  void wait_list(const Screen& sc) {
    ASSERT_TRUE(s().wait_until([&] { return !s().screen_contains(sc.form) && s().screen_contains(sc.list); }))
        << s().dump();
    s().wait_quiet();
  }
  // Esc out of the list, then Alt+X.
  void quit(const Screen& sc) {
    s().press(Key::Esc);
    testsupport::quit_editor(s(), sc.list);
  }

 private:
  PtySession session_;
};

class ShipPayE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::make_one_vendor_root(dir);
  }

  std::string file(const Screen& sc) const { return dir.read(std::string("ACME/") + sc.file); }

  TempDir dir;
};

TEST_F(ShipPayE2E, ShipperInsertTypeSaveAndTheFileReadsBackByteForByte) {
  ASSERT_EQ(file(kShippers), kDefaultShipper);
  Editor ed(dir);
  ed.open(kShippers);
  ed.s().press(Key::End);  // the empty line: Ins appends
  ed.s().press(Key::Ins);
  ed.wait_form(kShippers);
  ed.s().type("\x19");  // Ctrl+Y empties the name
  ed.s().type("UPS Ground");
  ed.s().press(Key::Tab);
  ed.s().type("4.5");  // the first amount replaces the 0 shown
  ed.s().press(Key::Tab);
  ed.s().type("2");
  ed.s().press(Key::Tab);
  ed.s().type("1.25");  // the additional weight stays 0 and is saved as 1
  ed.s().function_key(10);
  ed.wait_list(kShippers);
  EXPECT_EQ(ed.s().text_at(15, 5, 11), "UPS Ground ") << ed.s().dump();
  ed.quit(kShippers);
  EXPECT_EQ(file(kShippers), kDefaultShipper + shipper_bytes("UPS Ground", 4.5f, 1.25f, 2, 1));
}

TEST_F(ShipPayE2E, PayMethodInsertTypeSaveAndTheFileReadsBackByteForByte) {
  ASSERT_EQ(file(kPayMethods), kDefaultPaymethod);
  Editor ed(dir);
  ed.open(kPayMethods);
  ed.s().press(Key::Ins);  // before the first record
  ed.wait_form(kPayMethods);
  ed.s().type("\x19");
  ed.s().type("Visa");
  ed.s().press(Key::Tab);
  ed.s().type("2500");
  ed.s().press(Key::Tab);
  ed.s().type("1.5");
  ed.s().press(Key::Tab);
  ed.s().type("2.75");
  ed.s().press(Key::Tab);
  ed.s().type(" ");  // clear before delivery: Yes
  ed.s().alt('r');   // Credit Card, from the yes/no field
  ed.s().wait_quiet();
  EXPECT_EQ(ed.s().text_at(27, 13, 5), " Yes ") << ed.s().dump();
  EXPECT_EQ(ed.s().text_at(45, 10, 3), "(\u2666)") << ed.s().dump();
  ed.s().function_key(10);
  ed.wait_list(kPayMethods);
  EXPECT_EQ(ed.s().text_at(11, 4, 5), "Visa ") << ed.s().dump();
  EXPECT_EQ(ed.s().text_at(11, 5, 15), "New Pay Method ") << ed.s().dump();
  ed.quit(kPayMethods);
  EXPECT_EQ(file(kPayMethods), paymethod_bytes("Visa", 1, "CC", 2500, 1.5f, 2.75f) + kDefaultPaymethod);
}

TEST_F(ShipPayE2E, AHangUpWithEitherFormOpenLeavesItsFileWhole) {
  for (const Screen* sc : {&kShippers, &kPayMethods}) {
    SCOPED_TRACE(sc->item);
    const std::string before = file(*sc);
    Editor ed(dir);
    ed.open(*sc);
    ed.s().press(Key::Enter);
    ed.wait_form(*sc);
    ed.s().type("Half typed");
    ed.s().press(Key::Tab);
    ed.s().type("12");
    ed.s().wait_quiet();
    ed.s().hang_up();
    const std::optional<int> code = ed.s().wait_exit();
    ASSERT_TRUE(code.has_value()) << "still running after the hang-up";
    EXPECT_EQ(*code, 129);
    EXPECT_EQ(file(*sc), before);
  }
}

}  // namespace
