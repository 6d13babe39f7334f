// The category list file: reading every name as the store writes them, saving
// it back, and the validity check of the product form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/category_list.hpp"
#include "catalogue_fixture.hpp"
#include "platform/runtime_error.hpp"

namespace {

using namespace catalogue;
using Names = std::vector<std::string>;

class CategoryListTest : public ::testing::Test, public cattest::Root {
 protected:
  // The given bytes are written as koraven.cgy and read back with read_categories, so every case
  // goes through the real file.
  Names read_bytes(const std::string& bytes) {
    dir.write("koraven.cgy", bytes);
    return read_categories(path("koraven.cgy"));
  }
};

TEST_F(CategoryListTest, ReadsLinesAsTheFileHoldsThem) {
  struct Case {
    const char* what;
    std::string bytes;
    Names names;
  };
  // A CR LF pair or a lone LF ends a line. Ctrl-Z (0x1A) ends the whole file, even in the middle
  // of a line. Names longer than 36 bytes are cut to 36, and every other byte, including NUL, is
  // kept as it is.
  const std::vector<Case> cases = {
      {"CR LF after each", "A\r\nB\r\nC\r\n", {"A", "B", "C"}},
      {"no final CR LF", "A\r\nB\r\nC", {"A", "B", "C"}},
      {"LF alone", "A\nB\n", {"A", "B"}},
      {"empty middle line is an empty name", "A\r\n\r\nC\r\n", {"A", "", "C"}},
      {"Ctrl-Z ends the file", "A\r\nB\r\n\x1A" "C\r\n", {"A", "B"}},
      {"Ctrl-Z inside a line", "A\r\nB\x1A" "C\r\n", {"A", "B"}},
      {"empty file", "", {}},
      {"a line of 40 is cut to 36", std::string(40, 'x') + "\r\nB\r\n", {std::string(36, 'x'), "B"}},
      {"binary bytes are kept", std::string("\x01\xFF\0\x7F", 4) + "\r\n", {std::string("\x01\xFF\0\x7F", 4)}},
  };
  for (const Case& c : cases) EXPECT_EQ(read_bytes(c.bytes), c.names) << c.what;
}

TEST_F(CategoryListTest, SavingAnUnchangedListGivesTheSameBytes) {
  // Both lists end in CR LF, so reading and then saving must give back the exact bytes, including
  // the empty middle name.
  for (const std::string bytes : {"A\r\nB\r\nC\r\n", "Books\r\n\r\ntoys\r\n"}) {
    Names names = read_bytes(bytes);
    catsave(path("koraven.cgy"), names);
    EXPECT_EQ(dir.read("koraven.cgy"), bytes);
  }
  // Without a final CR LF the save adds one.
  catsave(path("koraven.cgy"), read_bytes("A\r\nB"));
  // "A\r\nB" reads as two names, and the save writes CR LF after each of them.
  EXPECT_EQ(dir.read("koraven.cgy"), "A\r\nB\r\n");
}

TEST_F(CategoryListTest, LongListsAreReadWholeAndSurviveASave) {
  // More than the screens' capacity: nothing may be lost by the next save.
  for (std::size_t count : {51u, 120u, 1000u}) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) bytes += "Category " + std::to_string(i) + "\r\n";
    Names names = read_bytes(bytes);
    // Lists of 51 or more names are read in full, and the save must write every one of them back.
    ASSERT_EQ(names.size(), count);
    catsave(path("koraven.cgy"), names);
    EXPECT_EQ(dir.read("koraven.cgy"), bytes) << count;
  }
}

TEST_F(CategoryListTest, VeryLongLinesAreCutAndTheNextLineStillRead) {
  // The 10000-byte line is cut to 36 without running into "next". The 70000-byte last line has no
  // line end and is still read and cut.
  Names names = read_bytes(std::string(10000, 'L') + "\r\nnext\r\n" + std::string(70000, 'M'));
  EXPECT_EQ(names, (Names{std::string(36, 'L'), "next", std::string(36, 'M')}));
}

TEST_F(CategoryListTest, MissingFileIsARunTimeError) {
  EXPECT_THROW(read_categories(path("koraven.cgy")), platform::RuntimeError);
}

TEST(ValidCat, EmptyOrListedInAnyCase) {
  struct Case {
    Names list;
    const char* name;
    bool valid;
  };
  // The empty name is valid even with an empty list. Matching compares the whole name and folds
  // only a to z, so a trailing space fails, and a 0x81 byte does not match 0x9A.
  const Case cases[] = {
      {{}, "", true},
      {{}, "toys", false},
      {{"TOYS"}, "toys", true},
      {{"Books", "Toys"}, "books", true},
      {{"Books"}, "Book", false},
      {{"Books"}, "Books ", false},
      {{"\x81" "ber"}, "\x81" "BER", true},  // only a to z change case
      {{"\x81" "ber"}, "\x9A" "ber", false},
  };
  for (const Case& c : cases) EXPECT_EQ(valid_cat(c.list, c.name), c.valid) << c.name;
}

}  // namespace
