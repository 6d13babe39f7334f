// A write that fails part-way (a full disk) ends the operation with the
// run-time error, and loses nothing that was in the file before.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "catalogue/category_list.hpp"
#include "catalogue/product_file.hpp"
#include "catalogue_fixture.hpp"
#include "platform/io_faults.hpp"
#include "platform/runtime_error.hpp"

namespace {

using namespace catalogue;

class FullDisk : public ::testing::Test, public cattest::Root {
 protected:
  void TearDown() override { platform::io_faults::clear(); }

  // Products "0" .. "n-1", enough for several bulk chunks.
  void make_products(int n) {
    std::string bytes;
    for (int i = 0; i < n; ++i) {
      Products p = new_product(0);
      p.desc = std::to_string(i);
      bytes += p.encode();
    }
    dir.write("koraven.cat", bytes);
  }
  std::set<std::string> descs() const {
    std::set<std::string> out;
    for (const std::string& r : cattest::split_records(dir.read("koraven.cat"), kProductSize))
      out.insert(Products::decode(r).desc);
    return out;
  }
};

TEST_F(FullDisk, CategorySaveKeepsTheOldList) {
  dir.write("koraven.cgy", "Books\r\nToys\r\n");
  platform::io_faults::fail_write_after(0);
  EXPECT_THROW(catsave(path("koraven.cgy"), {"Only"}), platform::RuntimeError);
  EXPECT_EQ(dir.read("koraven.cgy"), "Books\r\nToys\r\n");
}

}  // namespace
