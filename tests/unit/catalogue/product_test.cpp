// The product file: the record layout, renumbering, the category scan, the
// sort, and insert and delete in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "catalogue/product_file.hpp"
#include "catalogue_fixture.hpp"

namespace {

using namespace catalogue;

// Builds a product from new_product's defaults and sets only the category and description, so each
// case names just the fields its order depends on.
Products product(const std::string& cat, const std::string& desc, std::int16_t itemnr) {
  Products p = new_product(itemnr);
  p.catagory = cat;
  p.desc = desc;
  return p;
}

// Each test works on one product file in the test directory. make writes records straight to disk,
// and read, descs and itemnrs decode them back by splitting on kProductSize, so checks never go
// through the handle being tested.
class ProductFileTest : public ::testing::Test, public cattest::Root {
 protected:
  std::string file() const { return path("koraven.cat"); }
  void make(const std::vector<Products>& list) { dir.write("koraven.cat", cattest::join_records(list)); }
  std::vector<Products> read() const {
    std::vector<Products> out;
    for (const std::string& r : cattest::split_records(dir.read("koraven.cat"), kProductSize))
      out.push_back(Products::decode(r));
    return out;
  }
  std::vector<std::string> descs() const {
    std::vector<std::string> out;
    for (const Products& p : read()) out.push_back(p.desc);
    return out;
  }
  std::vector<int> itemnrs() const {
    std::vector<int> out;
    for (const Products& p : read()) out.push_back(p.itemnr);
    return out;
  }
  // Five products P0..P4 with the item numbers 1..5.
  void make_five() {
    std::vector<Products> list;
    // Item numbers start at 1, so after an insert or delete the gaps and repeats show which
    // records moved.
    for (int i = 0; i < 5; ++i) list.push_back(product("C", "P" + std::to_string(i), static_cast<std::int16_t>(i + 1)));
    make(list);
  }
};

// A new record is 616 bytes, all zero apart from a three-byte leading stamp and the default
// description at 7. From 610 come item number 7, little-endian, and then the two int16 fields at
// 612 and 614 (qty and maxperord by the offsets checked below), each all ones, that is -1.
TEST(ProductRecord, NewRecordIsByteExact) {
  std::string raw = new_product(7).encode();
  ASSERT_EQ(raw.size(), 616u);
  std::string expected(616, '\0');
  expected.replace(0, 3, "V\x01\x14");
  expected.replace(7, 11, "New Product");
  expected.replace(610, 6, std::string("\x07\0\xFF\xFF\xFF\xFF", 6));
  EXPECT_EQ(raw, expected);
}

TEST(ProductRecord, EveryFieldLandsAtItsOffset) {
  Products p = new_product(1);
  p.tax = 1.0f;
  p.desc = "D";
  p.usermods = "U";
  p.catagory = "C";
  for (std::size_t i = 0; i < kProductNotes; ++i) p.notes[i] = std::string(1, static_cast<char>('1' + i));
  p.dnldline = "L";
  p.cmdline = std::string(60, 'M');  // a command line keeps only its first 50
  p.price = 1.0f;
  p.weight = -2.5f;
  p.qty = 3;
  p.maxperord = 4;
  std::string raw = p.encode();
  // tax is the 4-byte single at offset 3, here 1.0f little-endian.
  EXPECT_EQ(raw.substr(3, 4), std::string("\0\0\x80\x3F", 4));
  EXPECT_EQ(raw[7], 'D');
  EXPECT_EQ(raw[68], 'U');
  EXPECT_EQ(raw[149], 'C');
  // Each note field is 61 bytes, starting at 185, so the note fields run up to the download line
  // at 490.
  for (std::size_t i = 0; i < kProductNotes; ++i) EXPECT_EQ(raw[185 + i * 61], '1' + static_cast<int>(i));
  EXPECT_EQ(raw[490], 'L');
  // The command line field is 51 bytes from 551: 50 characters and the terminating zero. The 60
  // written are cut to 50, and decode gives back only those.
  EXPECT_EQ(raw.substr(551, 51), std::string(50, 'M') + '\0');
  // price and weight are consecutive singles at 602 and 606: 1.0f and -2.5f.
  EXPECT_EQ(raw.substr(602, 8), std::string("\0\0\x80\x3F\0\0\x20\xC0", 8));
  // qty and maxperord are int16 values at 612 and 614, just after the item number at 610.
  EXPECT_EQ(raw.substr(612, 4), std::string("\x03\0\x04\0", 4));
  Products back = Products::decode(raw);
  EXPECT_EQ(back.cmdline, std::string(50, 'M'));
  EXPECT_EQ(back.notes[4], "5");
  EXPECT_EQ(back.weight, -2.5f);
}

// Insert shifts the record at the position, and every record after it, up one slot. It writes a
// new record there whose item number is the zero-based position, and the others keep their
// numbers. Inserting at 2 into 1..5 gives 1, 2, 2, 3, 4, 5.
TEST_F(ProductFileTest, InsertOpensAGapWithTheNewRecordNumberedFromZero) {
  struct Case {
    std::size_t at;
    std::vector<std::string> descs;
    std::vector<int> itemnrs;
  };
  const Case cases[] = {
      {2, {"P0", "P1", "New Product", "P2", "P3", "P4"}, {1, 2, 2, 3, 4, 5}},
      {0, {"New Product", "P0", "P1", "P2", "P3", "P4"}, {0, 1, 2, 3, 4, 5}},
      {5, {"P0", "P1", "P2", "P3", "P4", "New Product"}, {1, 2, 3, 4, 5, 5}},  // appends
  };
  for (const Case& c : cases) {
    make_five();
    storage::RecordFile f = open_products(file());
    Products added = Insert_Product(f, c.at);
    f.close();
    EXPECT_EQ(added.itemnr, static_cast<int>(c.at));
    EXPECT_EQ(descs(), c.descs) << "insert at " << c.at;
    EXPECT_EQ(itemnrs(), c.itemnrs) << "insert at " << c.at;
    // The inserted record equals new_product(at) byte for byte, so nothing of its neighbours leaks
    // into it.
    EXPECT_EQ(read()[c.at].encode(), new_product(static_cast<std::int16_t>(c.at)).encode());
  }
}

// With no records, position 0 is also the count, so insert appends the single record.
TEST_F(ProductFileTest, InsertIntoEmptyFile) {
  make({});
  storage::RecordFile f = open_products(file());
  Insert_Product(f, 0);
  f.close();
  EXPECT_EQ(descs(), std::vector<std::string>{"New Product"});
}

// Delete moves every later record down one slot and cuts the file by one record. Item numbers are
// not renumbered, so deleting P2 leaves 1, 2, 4, 5. A position at or past the count changes
// nothing.
TEST_F(ProductFileTest, DeleteRemovesTheRecordAndLeavesNumberGaps) {
  struct Case {
    std::size_t at;
    std::vector<std::string> descs;
    std::vector<int> itemnrs;
  };
  const Case cases[] = {
      {2, {"P0", "P1", "P3", "P4"}, {1, 2, 4, 5}},
      {0, {"P1", "P2", "P3", "P4"}, {2, 3, 4, 5}},
      {4, {"P0", "P1", "P2", "P3"}, {1, 2, 3, 4}},  // the last: only a cut
      {5, {"P0", "P1", "P2", "P3", "P4"}, {1, 2, 3, 4, 5}},  // past the end: nothing to remove
  };
  for (const Case& c : cases) {
    make_five();
    storage::RecordFile f = open_products(file());
    Delete_Product(f, c.at);
    f.close();
    // The file length shows the cut happened, not just a blanked record.
    EXPECT_EQ(dir.read("koraven.cat").size(), c.descs.size() * kProductSize);
    EXPECT_EQ(descs(), c.descs) << "delete at " << c.at;
    EXPECT_EQ(itemnrs(), c.itemnrs) << "delete at " << c.at;
  }
}

// The file is read from disk while the handle is still open, so the cut must already be written. A
// second delete on the now empty file is a no-op, not an error.
TEST_F(ProductFileTest, DeletingTheOnlyRecordLeavesAnEmptyFile) {
  make({product("", "only", 1)});
  storage::RecordFile f = open_products(file());
  Delete_Product(f, 0);
  EXPECT_EQ(dir.read("koraven.cat"), "");
  Delete_Product(f, 0);  // nothing left to delete
  f.close();
  EXPECT_EQ(dir.read("koraven.cat"), "");
}

TEST_F(ProductFileTest, MovesCrossChunkBoundaries) {
  // More records than one bulk chunk holds, so the moves run in several passes.
  std::vector<Products> list;
  const int n = 9000;
  for (int i = 0; i < n; ++i) list.push_back(product("", std::to_string(i), 0));
  make(list);
  storage::RecordFile f = open_products(file());
  // Inserting at 1 pushes records 1..8999 up across every chunk, and deleting record 0 pulls them
  // all back down. Only record 0 ends up different: it is now the new product.
  Insert_Product(f, 1);
  Delete_Product(f, 0);
  f.close();
  std::vector<std::string> d = descs();
  ASSERT_EQ(d.size(), static_cast<std::size_t>(n));
  EXPECT_EQ(d[0], "New Product");
  // ASSERT stops at the first mismatch, so a shifting error reports one index rather than
  // thousands.
  for (int i = 1; i < n; ++i) ASSERT_EQ(d[static_cast<std::size_t>(i)], std::to_string(i)) << i;
}

// Delete at 1 gives P0, P2, P3, P4 numbered 1, 3, 4, 5. Insert at 3 then gives P0, P2, P3, New
// Product, P4 numbered 1, 3, 4, 3, 5. renum_prod rewrites these as 1 to 5 without moving records.
TEST_F(ProductFileTest, RenumberSetsPositionPlusOneAndNothingElse) {
  make_five();
  std::string before = dir.read("koraven.cat");
  // Offset 100 of record 2 lies past the zero of an empty text field. After the delete, P2 sits in
  // record 1, so the check reads 616 + 100. The 'Z' surviving shows that renumbering writes only
  // the item number.
  before[2 * 616 + 100] = 'Z';  // P2's byte after its description's zero
  dir.write("koraven.cat", before);
  storage::RecordFile f = open_products(file());
  Delete_Product(f, 1);
  Insert_Product(f, 3);
  f.close();
  renum_prod(file());
  EXPECT_EQ(itemnrs(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(descs(), (std::vector<std::string>{"P0", "P2", "P3", "New Product", "P4"}));
  EXPECT_EQ(dir.read("koraven.cat")[616 + 100], 'Z');
}

// With no records, renumbering and sorting write nothing, and cat_in_prod finds no match, even for
// the empty category.
TEST_F(ProductFileTest, RenumberAndSortOfEmptyFileLeaveItEmpty) {
  make({});
  renum_prod(file());
  SortProduct(file());
  EXPECT_EQ(dir.read("koraven.cat"), "");
  storage::RecordFile f = open_products(file());
  EXPECT_FALSE(cat_in_prod(f, ""));
}

// The key is the category padded with blanks, then the description, both compared without regard
// to case. Bytes above 127 compare after letters, and a blank compares before '!'. So "A" padded
// to "A " sorts before "A!", and "Book " before "Books".
TEST_F(ProductFileTest, SortOrdersByPaddedCategoryThenDescriptionIgnoringCase) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> in;  // category, description
    std::vector<std::string> out;                         // descriptions in the new order
  };
  const std::vector<Case> cases = {
      {"a shorter category sorts before one extending it", {{"Books", "x"}, {"Book", "y"}}, {"y", "x"}},
      {"descriptions without regard to case", {{"C", "Banana"}, {"C", "apple"}}, {"apple", "Banana"}},
      {"categories differing only in case are equal; file order stays",
       {{"tools", "Saw"}, {"Tools", "Hammer"}, {"TOOLS", "Saw"}, {"tools", "Awl"}},
       {"Awl", "Hammer", "Saw", "Saw"}},
      {"a description prefix sorts first", {{"", "Pen holder"}, {"", "Pen"}}, {"Pen", "Pen holder"}},
      {"bytes above 127 sort after letters",
       {{"\x81" "ber", "u"}, {"Zed", "z"}, {"", "none"}}, {"none", "z", "u"}},
      {"padding blank sorts before a character after it", {{"A!", "1"}, {"A", "2"}}, {"2", "1"}},
  };
  for (const Case& c : cases) {
    std::vector<Products> list;
    // Numbers start at 40 and count down, so only a sort that also renumbers can give 1 to n.
    std::int16_t nr = 40;
    for (const auto& [cat, desc] : c.in) list.push_back(product(cat, desc, nr--));
    make(list);
    SortProduct(file());
    EXPECT_EQ(descs(), c.out) << c.what;
    std::vector<int> expected;
    for (std::size_t i = 0; i < c.out.size(); ++i) expected.push_back(static_cast<int>(i + 1));
    EXPECT_EQ(itemnrs(), expected) << c.what;
  }
  // Equal keys keep their file order: "Saw" from "tools" stays before "Saw" from "TOOLS".
  make({product("tools", "Saw", 1), product("TOOLS", "saw", 2)});
  SortProduct(file());
  EXPECT_EQ(read()[0].catagory, "tools");
}

// Many products drawn from a few names in every letter case, prefixes of
// each other, bytes above 127 and below the blank, full-length fields and
// bytes after a field's zero: the sort gives exactly the file a stable sort
// by product_sort_key gives, numbered, byte for byte.
TEST_F(ProductFileTest, SortGivesTheStableOrderOfTheSortKey) {
  const std::vector<std::string> categories = {"", "Book", "Books", "books", "BOOK ", "A!", "A", "\x81" "ber",
                                               "\x01x", std::string(35, 'z')};
  const std::vector<std::string> descs = {"", "Pen", "pen", "Pen holder", "apple", "Banana", "\xe9t\xe9",
                                          "a", "a\x01", "a\x02" "b", std::string(60, 'Q'), std::string(60, 'q')};
  // A fixed seed gives the same 3000 records on each run.
  std::mt19937 random(616);
  std::string bytes;
  for (int i = 0; i < 3000; ++i) {
    Products p = product(categories[random() % categories.size()], descs[random() % descs.size()],
                         static_cast<std::int16_t>(random() % 5000));
    std::string raw = p.encode();
    // Offset 67 is the last byte of the 61-byte description field that starts at 7. A 60-character
    // description fills only up to 66, so this byte is never part of the text: it must not change
    // the order, yet must travel with its record.
    raw[7 + 60] = static_cast<char>(random());  // past the description's last possible byte
    bytes += raw;
  }
  dir.write("koraven.cat", bytes);

  std::vector<std::string> records = cattest::split_records(bytes, kProductSize);
  // The expected file is a stable sort of the raw records by product_sort_key, so ties keep their
  // file order.
  std::stable_sort(records.begin(), records.end(), [](const std::string& a, const std::string& b) {
    return product_sort_key(a) < product_sort_key(b);
  });
  std::string expected;
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Item number i + 1 goes in as a little-endian int16 at 610 and 611. For i = 299 that is 300,
    // stored as 0x2C then 0x01.
    records[i][610] = static_cast<char>((i + 1) & 0xFF);
    records[i][611] = static_cast<char>((i + 1) >> 8);
    expected += records[i];
  }
  SortProduct(file());
  // Comparing with == inside EXPECT_TRUE keeps a failure from printing two files of 3000 records
  // each.
  EXPECT_TRUE(dir.read("koraven.cat") == expected);
}

// A single record is only renumbered: item 9 becomes 1, and the 610 bytes before the item number
// stay unchanged.
TEST_F(ProductFileTest, SortOfOneRecordOnlyNumbersIt) {
  make({product("x", "only", 9)});
  std::string before = dir.read("koraven.cat");
  SortProduct(file());
  std::string after = dir.read("koraven.cat");
  EXPECT_EQ(itemnrs(), std::vector<int>{1});
  EXPECT_EQ(after.substr(0, 610), before.substr(0, 610));
}

TEST_F(ProductFileTest, SortKeepsEachRecordsBytes) {
  std::vector<Products> list = {product("b", "two", 0), product("a", "one", 0)};
  std::string a = list[1].encode();
  a[300] = 'Q';  // an unowned byte after the first note's zero
  // Decoding the edited bytes keeps them as the record's raw, so the encode inside make writes the
  // 'Q' back out.
  list[1] = Products::decode(a);
  make(list);
  SortProduct(file());
  std::string sorted = dir.read("koraven.cat");
  // After the sort, "one" (category "a") comes first, so file offset 300 still falls inside that
  // record.
  EXPECT_EQ(sorted[300], 'Q');
  EXPECT_EQ(sorted.substr(0, 610), a.substr(0, 610));
}

// cat_in_prod matches a whole category without regard to case. "Tool" is only a prefix of "Tools"
// and does not match, while the empty name matches the product with no category.
TEST_F(ProductFileTest, CategoryInUseIgnoresCase) {
  make({product("Tools", "saw", 1), product("", "loose", 2), product("Books", "tome", 3)});
  storage::RecordFile f = open_products(file());
  struct Case {
    const char* name;
    bool used;
  };
  const Case cases[] = {{"tools", true}, {"TOOLS", true}, {"Books", true}, {"", true},
                        {"Tool", false}, {"Toys", false}};
  for (const Case& c : cases) EXPECT_EQ(cat_in_prod(f, c.name), c.used) << c.name;
}

// The 100 trailing bytes make less than one 616-byte record, so count is 1, and renumber and sort
// act on that one record only.
TEST_F(ProductFileTest, PartialLastRecordIsNotARecord) {
  make({product("A", "one", 1)});
  dir.write("koraven.cat", dir.read("koraven.cat") + std::string(100, 'x'));
  storage::RecordFile f = open_products(file());
  EXPECT_EQ(f.count(), 1u);
  f.close();
  renum_prod(file());
  SortProduct(file());
  EXPECT_EQ(descs(), std::vector<std::string>{"one"});
}

}  // namespace
