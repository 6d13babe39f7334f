// Edit Products in a terminal: what the store program finds in koraven.cat
// after inserts, saves, cancels, deletes and a hang-up.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/product_record.hpp"
#include "support/editor_root.hpp"
#include "support/programs.hpp"
#include "support/pty_session.hpp"
#include "support/temp_dir.hpp"

namespace {

using testsupport::Key;
using testsupport::PtySession;
using testsupport::TempDir;

constexpr std::size_t kSize = catalogue::kProductSize;

std::string le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

std::string text_field(const std::string& text, std::size_t size) {
  std::string out = text;
  out.resize(size, '\0');
  return out;
}

// A product record as the store program reads it, byte for byte: texts
// zero-padded, the price as an IEEE single, tax and weight 0.
std::string product_bytes(const std::string& desc, const std::string& price_le, int itemnr) {
  std::string r = "V\x01\x14" + std::string(4, '\0') + text_field(desc, 61);
  r += std::string(81 + 36 + 5 * 61 + 61 + 51, '\0');
  r += price_le + std::string(4, '\0');
  return r + le16(itemnr) + le16(-1) + le16(-1);
}

const std::string kZero(4, '\0');
const std::string k1234_5("\x00\x50\x9a\x44", 4);  // 1234.5f

// The editor started on vendor ACME, at its menu bar.
class Editor {
 public:
  explicit Editor(const TempDir& root) : session_(testsupport::built_program("korv_ed"), testsupport::editor_options(root)) {}

  PtySession& s() { return session_; }

  void to_menu() { ASSERT_TRUE(testsupport::pass_banner(s())); }

  void edit_products() {
    ASSERT_TRUE(testsupport::run_menu_item(s(), 'p', "Edit Products", 'e', " Select a Product "));
  }

  void wait_form() {
    ASSERT_TRUE(s().wait_for_text(" Product Information ")) << s().dump();
    s().wait_quiet();
  }
  void wait_list() {
    ASSERT_TRUE(s().wait_until([&] { return !s().screen_contains(" Product Information ") &&
                                            s().screen_contains(" Select a Product "); }))
        << s().dump();
    s().wait_quiet();
  }

  // Esc out of the list, then Alt+X.
  void quit() {
    s().press(Key::Esc);
    testsupport::quit_editor(s(), " Select a Product ");
  }

 private:
  PtySession session_;
};

class ProductE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::make_one_vendor_root(dir);
  }

  std::string cat() const { return dir.read("ACME/koraven.cat"); }

  TempDir dir;
};

TEST_F(ProductE2E, InsertTypeSaveAndTheFileReadsBackByteForByte) {
  ASSERT_EQ(cat(), product_bytes("New Product", kZero, 1));
  Editor ed(dir);
  ed.to_menu();
  ed.edit_products();
  ed.s().press(Key::End);  // the empty line: Ins appends
  ed.s().press(Key::Ins);
  ed.wait_form();
  ed.s().press(Key::Tab);
  ed.s().type("\x19");  // Ctrl+Y empties the description
  ed.s().type("Widget");
  for (int i = 0; i < 9; ++i) ed.s().press(Key::Tab);  // to the price
  ed.s().type("1234.5");
  ed.s().function_key(10);
  ed.wait_list();
  EXPECT_TRUE(ed.s().screen_contains("Widget")) << ed.s().dump();
  EXPECT_EQ(ed.s().text_at(68, 5, 7), "1234.50") << ed.s().dump();
  ed.quit();
  // The exit renumbers: the new product's number follows its position.
  EXPECT_EQ(cat(), product_bytes("New Product", kZero, 1) + product_bytes("Widget", k1234_5, 2));
}

TEST_F(ProductE2E, CancelAfterInsKeepsTheNewRecordAndItGetsItsOwnNumber) {
  Editor ed(dir);
  ed.to_menu();
  ed.edit_products();
  ed.s().press(Key::Ins);  // before the first product
  ed.wait_form();
  ed.s().type("Ignored");
  ed.s().press(Key::Esc);
  ed.wait_list();
  EXPECT_EQ(cat().size(), 2 * kSize);
  ed.quit();
  EXPECT_EQ(cat(), product_bytes("New Product", kZero, 1) + product_bytes("New Product", kZero, 2));
}

TEST_F(ProductE2E, DeleteOfTheLastRecordShortensTheFileByOneRecord) {
  const std::string first = product_bytes("First", k1234_5, 1);
  dir.write("ACME/koraven.cat", first + product_bytes("Second", kZero, 2));
  Editor ed(dir);
  ed.to_menu();
  ed.edit_products();
  ed.s().press(Key::Down);
  ed.s().press(Key::Enter);
  ed.wait_form();
  ed.s().alt('d');
  ed.wait_list();
  EXPECT_EQ(cat(), first);
  ed.quit();
  EXPECT_EQ(cat(), first);  // nothing saved: no renumbering
}

// Ctrl+F and Ctrl+E in the largest list there is, typed as a terminal sends
// them (é as UTF-8), and the found product opened.
TEST_F(ProductE2E, SearchingTheLargestCatalogue) {
  constexpr int kCount = 32767;
  std::string bytes;
  bytes.reserve(kCount * kSize);
  for (int i = 0; i < kCount; ++i) {
    catalogue::Products p = catalogue::new_product(static_cast<std::int16_t>(i + 1));
    p.desc = "Product " + std::to_string(i + 1);
    if (i == 20000) p.desc = "Caf\x82 cr\x8Ame mug";  // as the file holds it: code page 437
    if (i == 30000) p.notes[3] = "Works with any fax modem";
    bytes += p.encode();
  }
  dir.write("ACME/koraven.cat", bytes);
  Editor ed(dir);
  ed.to_menu();
  ed.edit_products();
  PtySession& s = ed.s();
  EXPECT_NE(s.row_text(25).find("Ctrl+F Find  Ctrl+E Find in texts"), std::string::npos) << s.dump();

  s.send("\x06");  // Ctrl+F
  s.type("CAF\u00C9");
  ASSERT_TRUE(s.wait_for_text("Find: CAF\u00C9")) << s.dump();
  ASSERT_TRUE(s.wait_for_text("Caf\u00E9 cr\u00E8me mug")) << s.dump();
  const auto highlighted = [&](const std::string& text) {
    for (int y = 4; y <= 20; ++y)
      if (s.row_text(y).find(text) != std::string::npos) return s.colours(5, y) == testsupport::CellColours{15, 1};
    return false;
  };
  EXPECT_TRUE(highlighted("Caf\u00E9 cr\u00E8me mug")) << s.dump();

  s.type("x");  // nothing holds "cafex"
  ASSERT_TRUE(s.wait_for_text("Not found")) << s.dump();
  s.press(Key::Esc);
  ASSERT_TRUE(s.wait_for_text("ENTER select")) << s.dump();

  s.send("\x05");  // Ctrl+E: the extended descriptions too
  s.type("FAX MODEM");
  ASSERT_TRUE(s.wait_for_text("Product 30001 ")) << s.dump();
  s.wait_quiet();
  EXPECT_TRUE(highlighted("Product 30001 ")) << s.dump();
  s.press(Key::Enter);  // closes the field
  ASSERT_TRUE(s.wait_for_text("ENTER select")) << s.dump();
  s.press(Key::Enter);  // opens the product
  ed.wait_form();
  EXPECT_TRUE(s.screen_contains("Works with any fax modem")) << s.dump();
  s.press(Key::Esc);
  ed.wait_list();
  ed.quit();
  EXPECT_EQ(cat(), bytes);
}

TEST_F(ProductE2E, AHangUpWithTheFormOpenLeavesTheFileWhole) {
  Editor ed(dir);
  ed.to_menu();
  ed.edit_products();
  ed.s().press(Key::Enter);
  ed.wait_form();
  ed.s().press(Key::Tab);
  ed.s().type("Half typed");
  ed.s().wait_quiet();
  ed.s().hang_up();
  const std::optional<int> code = ed.s().wait_exit();
  ASSERT_TRUE(code.has_value()) << "still running after the hang-up";
  EXPECT_EQ(*code, 129);
  EXPECT_EQ(cat(), product_bytes("New Product", kZero, 1));
}

}  // namespace
