// Edit Categories in a terminal: a rename that products use, answered Yes,
// as the store program then finds koraven.cgy and koraven.cat.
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
constexpr std::size_t kCatagoryAt = 149;  // 36 bytes, zero-padded

// A product record of recognisable bytes (every byte not a zero), in a
// category.
std::string product_bytes(char fill, const std::string& category) {
  std::string r(kSize, fill);
  std::string field = category;
  field.resize(36, '\0');
  r.replace(kCatagoryAt, 36, field);
  return r;
}

class CategoryE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::make_one_vendor_root(dir);
    dir.write("ACME/koraven.cgy", "Books\r\nToys\r\n");
    dir.write("ACME/koraven.cat", product_bytes('a', "Books") + product_bytes('b', "Toys") +
                                      product_bytes('c', "books") + product_bytes('d', "Bookshop"));
  }

  TempDir dir;
};

TEST_F(CategoryE2E, RenameAnsweredYesRewritesTheListAndTheProducts) {
  PtySession s(testsupport::built_program("korv_ed"), testsupport::editor_options(dir));
  ASSERT_TRUE(testsupport::pass_banner(s));
  ASSERT_TRUE(testsupport::run_menu_item(s, 'p', "Edit Categories", 'c', " Select a Category "));
  s.press(Key::Enter);  // Books
  ASSERT_TRUE(s.wait_for_text(" Catagory Name ")) << s.dump();
  s.wait_quiet();
  s.type("\x19");  // Ctrl+Y empties the name
  s.type("Novels");
  s.function_key(10);
  ASSERT_TRUE(s.wait_for_text(" There are products in the category; ")) << s.dump();
  // The box is drawn line by line: wait for the whole of it.
  EXPECT_TRUE(s.wait_for_text("               Books               ")) << s.dump();
  EXPECT_TRUE(s.wait_for_text("              Novels               ")) << s.dump();
  s.wait_quiet();
  s.alt('y');
  ASSERT_TRUE(s.wait_until([&] { return !s.screen_contains(" Catagory Name ") &&
                                        s.screen_contains(" Select a Category "); }))
      << s.dump();
  EXPECT_TRUE(s.screen_contains("Novels")) << s.dump();
  s.wait_quiet();
  s.press(Key::Esc);
  ASSERT_TRUE(s.wait_until([&] { return !s.screen_contains(" Select a Category "); })) << s.dump();
  s.wait_quiet();
  s.alt('x');
  EXPECT_EQ(s.wait_exit(), 0) << s.dump();

  EXPECT_EQ(dir.read("ACME/koraven.cgy"), "Novels\r\nToys\r\n");
  // Both Books products follow, whatever their letter case; nothing else
  // in any record changes, and no product was saved, so none is renumbered.
  EXPECT_EQ(dir.read("ACME/koraven.cat"), product_bytes('a', "Novels") + product_bytes('b', "Toys") +
                                              product_bytes('c', "Novels") + product_bytes('d', "Bookshop"));
  EXPECT_FALSE(dir.exists("ACME/koraven.cat-journal"));
}

}  // namespace
