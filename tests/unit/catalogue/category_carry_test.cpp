// The product file's side of the category screens (one change each), and
// the limit of 32767 records.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "catalogue/product_file.hpp"
#include "catalogue/record_fields.hpp"
#include "catalogue_fixture.hpp"
#include "platform/text.hpp"

namespace {

using namespace catalogue;

// Each test gets a fresh temporary data root from cattest::Root, and the product file always lives
// in it as koraven.cat.
class CategoryCarry : public ::testing::Test, public cattest::Root {
 protected:
  std::string file() const { return path("koraven.cat"); }
  // Products whose raw bytes past the texts' zeros are not zero, so a
  // rewrite that loses them shows.
  std::string products(const std::vector<std::string>& cats) {
    // Record i gets item number i + 1 and raw bytes all set to 'a' + i. For example, seven
    // categories give numbers 1 to 7 and fill bytes 'a' to 'g', so a record that is shifted or
    // rebuilt from defaults shows up in the byte comparison.
    std::string bytes;
    for (std::size_t i = 0; i < cats.size(); ++i) {
      Products p = new_product(static_cast<std::int16_t>(i + 1));
      p.raw = std::string(kProductSize, static_cast<char>('a' + i));
      p.catagory = cats[i];
      p.desc = "item " + std::to_string(i);
      bytes += p.encode();
    }
    return bytes;
  }
};

// Each category is removed twice from the same starting bytes: once by the reference loop and once
// by delete_category_products. The two files must then be byte-equal.
TEST_F(CategoryCarry, DeletingACategoryEqualsDeletingItsProductsOneByOne) {
  const std::vector<std::string> cats = {"Books", "toys", "BOOKS", "books", "", "Toys", "Books"};
  // With the list above, "books" matches four records in any letter case, "TOYS" matches two, ""
  // matches only the empty name at index 4, and "none" matches nothing, so that file must stay as
  // written and the removed count must be 0.
  for (const std::string& gone : {std::string("books"), std::string("TOYS"), std::string(""),
                                  std::string("none")}) {
    dir.write("koraven.cat", products(cats));
    {
      storage::RecordFile f = open_products(file());
      // p advances only when the record stays, because Delete_Product moves the later records down
      // into slot p and the new record at p still has to be checked.
      std::size_t p = 0;
      while (p < f.count()) {
        std::string cat = get_text(f.read(p), kCatagoryOffset, kCatagorySize);
        if (platform::upcase(cat) == platform::upcase(gone))
          Delete_Product(f, p);
        else
          ++p;
      }
    }
    // The reference result is read only after the block has ended f's lifetime.
    const std::string one_by_one = dir.read("koraven.cat");
    dir.write("koraven.cat", products(cats));
    storage::RecordFile f = open_products(file());
    std::size_t removed = delete_category_products(f, gone);
    f.close();
    EXPECT_EQ(dir.read("koraven.cat"), one_by_one) << "category \"" << gone << "\"";
    // The removed count is derived from what the reference left. For example, "books" leaves 3 of
    // 7 records, that is 3 * kProductSize bytes, so removed must be 7 - 3 = 4.
    EXPECT_EQ(removed, cats.size() - one_by_one.size() / kProductSize) << gone;
  }
}

TEST_F(CategoryCarry, RenamingRewritesOnlyTheCategoryOfMatchingProducts) {
  const std::string before = products({"Books", "toys", "BOOKS", "Bookshop"});
  dir.write("koraven.cat", before);
  storage::RecordFile f = open_products(file());
  // "books" matches "Books" and "BOOKS" (records 0 and 2) but not "Bookshop", because names are
  // compared whole and only the case is ignored.
  EXPECT_EQ(carry_category_rename(f, "books", "Novels"), 2u);
  f.close();
  const auto after = cattest::split_records(dir.read("koraven.cat"), kProductSize);
  const auto old = cattest::split_records(before, kProductSize);
  ASSERT_EQ(after.size(), 4u);
  for (std::size_t i : {0u, 2u}) {
    EXPECT_EQ(get_text(after[i], kCatagoryOffset, kCatagorySize), "Novels");
    // The field is zero-padded; every byte outside it is kept.
    EXPECT_EQ(after[i].substr(kCatagoryOffset + 6, kCatagorySize - 6), std::string(kCatagorySize - 6, '\0'));
    // The bytes before and after the category field must be the old raw fill letters, so the
    // rename writes only inside the field.
    EXPECT_EQ(after[i].substr(0, kCatagoryOffset), old[i].substr(0, kCatagoryOffset));
    EXPECT_EQ(after[i].substr(kCatagoryOffset + kCatagorySize), old[i].substr(kCatagoryOffset + kCatagorySize));
  }
  // Records whose category did not match must be unchanged down to the last byte.
  EXPECT_EQ(after[1], old[1]);
  EXPECT_EQ(after[3], old[3]);
}

// Random files: records of random bytes in categories drawn from a few
// names in several letter cases (empty and long names among them). The
// one-pass carry must leave exactly what the straightforward procedure,
// one record at a time, leaves.
TEST_F(CategoryCarry, OnePassEqualsOneAtATimeOnRandomFiles) {
  // The pool mixes names that differ only in case or only as a prefix, the empty name, and 35-byte
  // names that differ only in case.
  const std::vector<std::string> pool = {"Books", "BOOKS", "books", "Toys", "", "Bookshop",
                                         std::string(35, 'z'), std::string(35, 'Z')};
  // The fixed seed makes all 40 rounds the same on every run, so a failing round number can be
  // reproduced.
  std::mt19937 random(12);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    // count falls in 0 to 59, so some rounds use an empty file.
    const std::size_t count = random() % 60;
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
      Products p = new_product(static_cast<std::int16_t>(random()));
      for (char& c : p.raw) c = static_cast<char>(random());
      p.catagory = pool[random() % pool.size()];
      bytes += p.encode();
    }
    const std::string target = pool[random() % pool.size()];
    // Every third round renames to the empty name, so clearing a category is compared as well.
    const std::string renamed = round % 3 == 0 ? "" : "Renamed " + std::to_string(round);

    // Rename, record by record.
    dir.write("koraven.cat", bytes);
    {
      storage::RecordFile f = open_products(file());
      // The reference rename decodes each record, changes only the category and encodes it back in
      // the same slot.
      for (std::size_t p = 0; p < f.count(); ++p) {
        Products rec = Products::decode(f.read(p));
        if (platform::upcase(rec.catagory) != platform::upcase(target)) continue;
        rec.catagory = renamed;
        f.write(p, rec.encode());
      }
    }
    const std::string renamed_one_by_one = dir.read("koraven.cat");
    dir.write("koraven.cat", bytes);
    {
      storage::RecordFile f = open_products(file());
      carry_category_rename(f, target, renamed);
    }
    EXPECT_EQ(dir.read("koraven.cat"), renamed_one_by_one) << "rename \"" << target << "\"";

    // Delete, record by record, each delete moving the rest down.
    dir.write("koraven.cat", bytes);
    {
      storage::RecordFile f = open_products(file());
      std::size_t p = 0;
      while (p < f.count()) {
        if (platform::upcase(Products::decode(f.read(p)).catagory) == platform::upcase(target))
          Delete_Product(f, p);
        else
          ++p;
      }
    }
    const std::string deleted_one_by_one = dir.read("koraven.cat");
    dir.write("koraven.cat", bytes);
    {
      storage::RecordFile f = open_products(file());
      delete_category_products(f, target);
    }
    EXPECT_EQ(dir.read("koraven.cat"), deleted_one_by_one) << "delete \"" << target << "\"";
  }
}

TEST_F(CategoryCarry, AFullProductFileRefusesAnInsertAndNumbersNeverWrap) {
  std::string bytes;
  const std::string one = new_product(0).encode();
  // The buffer is reserved for kMaxProducts + 1 records because one more record is appended
  // further down.
  bytes.reserve(one.size() * (kMaxProducts + 1));
  // The file holds exactly kMaxProducts identical records, each numbered 0.
  for (std::size_t i = 0; i < kMaxProducts; ++i) bytes += one;
  dir.write("koraven.cat", bytes);
  {
    storage::RecordFile f = open_products(file());
    EXPECT_TRUE(product_file_full(f));
    // The refused insert must throw RecordFileFull and leave the count at kMaxProducts.
    EXPECT_THROW(Insert_Product(f, 5), RecordFileFull);
    EXPECT_EQ(f.count(), kMaxProducts);
  }
  // A longer file made elsewhere: the numbers stop at the largest.
  dir.write("koraven.cat", bytes + one);
  // renum_prod runs on kMaxProducts + 1 records. The first record gets 1 and the numbers climb to
  // 32767 at the last allowed record, and the extra record repeats 32767 instead of wrapping to a
  // negative int16.
  renum_prod(file());
  const auto records = cattest::split_records(dir.read("koraven.cat"), kProductSize);
  ASSERT_EQ(records.size(), kMaxProducts + 1);
  EXPECT_EQ(get_int16(records[kMaxProducts - 1], kItemnrOffset), 32767);
  EXPECT_EQ(get_int16(records[kMaxProducts], kItemnrOffset), 32767);
  EXPECT_EQ(get_int16(records[0], kItemnrOffset), 1);
}

}  // namespace
