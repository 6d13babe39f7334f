// The vendor file: its header, the single-catalogue vendor, scrambling, and
// find, append, rewrite and remove.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/file_set.hpp"
#include "catalogue/record_fields.hpp"
#include "catalogue/vendor_file.hpp"
#include "catalogue_fixture.hpp"
#include "platform/clock.hpp"
#include "platform/runtime_error.hpp"

namespace {

using namespace catalogue;

// set_code stores the code scrambled with the given scramble code.
vendors vendor(const std::string& code, const std::string& name, std::int16_t scramble) {
  vendors v;
  v.vendor_name = name;
  v.set_code(code, scramble);
  return v;
}

class VendorFileTest : public ::testing::Test, public cattest::Root {
 protected:
  // Drops any fixed clock a test set, so later tests see the real time.
  void TearDown() override { platform::set_clock(std::nullopt); }

  // A full-mode vendor file with the vendors given.
  void make(const std::vector<vendors>& list) {
    VendorFiles files;
    create_vendor_file(root(), true, files);
    for (const vendors& v : list) append_vendor(root(), v);
  }
  std::string bytes() const { return dir.read("koraven.vnd"); }
};

// Each byte is raised by the code modulo 256, and decrypt subtracts the same. For example, 'Z' is
// 0x5A, 300 mod 256 is 44, and 0x5A + 44 = 0x86.
TEST(VendorScramble, RoundTripsAndWrapsModulo256) {
  struct Case {
    std::string text;
    std::int16_t code;
    std::string stored;
  };
  const Case cases[] = {
      {"ABC", 0, "ABC"},                        // scramble code 0 stores it in plain
      {"ABC", 1, "BCD"},
      {"AB12", 59, "\x7C\x7D\x6C\x6D"},
      {"\xF0\xFF", 16, std::string("\x00\x0F", 2)},  // 0xF0 + 16 and 0xFF + 16 wrap round
      {"Z", 300, "\x86"},                       // only the code modulo 256 counts
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encrypt(c.text, c.code), c.stored) << c.text << " / " << c.code;
    EXPECT_EQ(decrypt(c.stored, c.code), c.text) << c.text << " / " << c.code;
  }
}

// A full-mode file is a single kVendorSize header of zeros after the three-byte stamp. With no
// vendors, valid_vendors is false, and no products directory is made.
TEST_F(VendorFileTest, NewFullModeFileIsOnlyTheHeader) {
  make({});
  std::string expected(kVendorSize, '\0');
  expected.replace(0, 3, "V\x01\x14");
  EXPECT_EQ(bytes(), expected);
  EXPECT_FALSE(valid_vendors(root()));
  EXPECT_TRUE(read_vendors(root()).empty());
  EXPECT_FALSE(dir.exists("products"));
}

// Single-catalogue mode adds one vendor after the header, coded "Products" with kProductsScramble,
// and creates its data files under products/. The greeting uses the upper-case code, and the
// category list gets one default entry.
TEST_F(VendorFileTest, NewSingleCatalogueFileHoldsTheProductsVendorAndItsFiles) {
  VendorFiles files;
  create_vendor_file(root(), false, files);
  std::string file = bytes();
  ASSERT_EQ(file.size(), 2 * kVendorSize);
  vendors v = vendors::decode(file.substr(kVendorSize));
  EXPECT_EQ(v.vendor_name, "Products");
  EXPECT_EQ(v.encrypt_code, kProductsScramble);
  EXPECT_EQ(v.vendor_code, encrypt("Products", kProductsScramble));
  EXPECT_EQ(v.code(), "Products");
  EXPECT_TRUE(v.merchantID.empty() && v.toname.empty());
  EXPECT_EQ(v.lastord + v.zone + v.net + v.node + v.point + v.sendsysop, 0);
  EXPECT_TRUE(valid_vendors(root()));

  for (const char* name : {"koraven.cat", "koraven.shp", "koraven.pay", "koraven.cgy", "vendname.msg"})
    EXPECT_TRUE(dir.exists(std::string("products/") + name)) << name;
  EXPECT_EQ(dir.read("products/vendname.msg"), greeting_bytes("PRODUCTS"));
  EXPECT_EQ(files.prodfile, root() + "products/koraven.cat");
  EXPECT_EQ(files.catagories, std::vector<std::string>{"New Untitled Category"});
  // Chosen by its code as the single-catalogue mode does.
  auto found = find_vendor(root(), "Products");
  ASSERT_TRUE(found);
  // Vendor numbers count the header as 0, so the first vendor is 1.
  EXPECT_EQ(found->number, 1u);
}

// Codes compare in upper case, and the scan stops at the first match, so "ABC" finds vendor 2, not
// 3. A prefix or the empty code finds nothing.
TEST_F(VendorFileTest, FindComparesCodesInUpperCaseAndTheFirstMatchWins) {
  make({vendor("XYZ", "First", 5), vendor("ABC", "Books", 17), vendor("ABC", "Again", 42)});
  for (const char* code : {"abc", "ABC", "aBc"}) {
    auto found = find_vendor(root(), code);
    ASSERT_TRUE(found) << code;
    EXPECT_EQ(found->number, 2u);
    EXPECT_EQ(found->record.vendor_name, "Books");
  }
  EXPECT_FALSE(find_vendor(root(), "AB"));
  EXPECT_FALSE(find_vendor(root(), ""));  // the header's empty code is no vendor
}

TEST_F(VendorFileTest, ListGivesUnscrambledCodesInFileOrder) {
  make({vendor("ABCDEFGH", "Books", 59), vendor("TOYS", "Toy shop", 0)});
  // read_vendors skips the header and unscrambles each code with that record's own scramble code.
  std::vector<VendorEntry> list = read_vendors(root());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].code, "ABCDEFGH");
  EXPECT_EQ(list[0].name, "Books");
  EXPECT_EQ(list[1].code, "TOYS");
}

// Removing vendor n moves every later record down one and cuts the file from four records to
// three. The header stays byte for byte.
TEST_F(VendorFileTest, RemoveMovesLaterVendorsDownAndCutsTheFile) {
  struct Case {
    std::size_t remove;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {2, {"V1", "V3"}},
      {1, {"V2", "V3"}},
      {3, {"V1", "V2"}},  // the last vendor: only a cut
  };
  for (const Case& c : cases) {
    make({vendor("V1", "one", 1), vendor("V2", "two", 2), vendor("V3", "three", 3)});
    const std::string before = bytes();
    remove_vendor(root(), c.remove);
    const std::string after = bytes();
    ASSERT_EQ(after.size(), 3 * kVendorSize) << c.remove;  // 357 bytes
    EXPECT_EQ(after.substr(0, kVendorSize), before.substr(0, kVendorSize));
    std::vector<VendorEntry> list = read_vendors(root());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].code, c.left[0]) << c.remove;
    EXPECT_EQ(list[1].code, c.left[1]) << c.remove;
  }
}

// Byte 40 of vendor 2 lies after the zero of its short name. rewrite_vendor must change only
// record 2 and leave that byte as it was.
TEST_F(VendorFileTest, RewriteChangesOnlyItsRecordAndKeepsUnownedBytes) {
  make({vendor("A", "one", 1), vendor("B", "two", 2), vendor("C", "three", 3)});
  // Bytes after a text's zero belong to nobody; a rewrite leaves them.
  std::string file = bytes();
  file[2 * kVendorSize + 40] = 'Q';
  dir.write("koraven.vnd", file);

  auto found = find_vendor(root(), "b");
  ASSERT_TRUE(found);
  found->record.lastord = 1234;
  found->record.toname = "Jane";
  rewrite_vendor(root(), found->number, found->record);

  std::string after = bytes();
  ASSERT_EQ(after.size(), file.size());
  EXPECT_EQ(after.substr(0, 2 * kVendorSize), file.substr(0, 2 * kVendorSize));
  EXPECT_EQ(after.substr(3 * kVendorSize), file.substr(3 * kVendorSize));
  vendors b = vendors::decode(after.substr(2 * kVendorSize, kVendorSize));
  EXPECT_EQ(b.lastord, 1234);
  EXPECT_EQ(b.toname, "Jane");
  EXPECT_EQ(after[2 * kVendorSize + 40], 'Q');
}

// The name is at 0 and the scrambled code at 51 ("AB" raised by 3 is "DE"). The merchant ID
// follows at 62, then seven little-endian int16 values from 69 (258, 3, 1, 2, 3, -1, 1). The
// recipient name, 35 characters plus a zero, runs from 83 to the record's end.
TEST_F(VendorFileTest, RecordLayoutIsByteExact) {
  vendors v = vendor("AB", "Name", 3);
  v.merchantID = "MERCH";
  v.lastord = 258;
  v.zone = 1;
  v.net = 2;
  v.node = 3;
  v.point = -1;
  v.sendsysop = 1;
  v.toname = std::string(40, 'T');  // cut to the field's 35
  std::string raw = v.encode();
  ASSERT_EQ(raw.size(), kVendorSize);
  EXPECT_EQ(raw.substr(0, 5), std::string("Name\0", 5));
  EXPECT_EQ(raw.substr(51, 3), std::string("DE\0", 3));
  EXPECT_EQ(raw.substr(62, 6), std::string("MERCH\0", 6));
  EXPECT_EQ(raw.substr(69, 14), std::string("\x02\x01\x03\0\x01\0\x02\0\x03\0\xFF\xFF\x01\0", 14));
  EXPECT_EQ(raw.substr(83), std::string(35, 'T') + '\0');
  vendors back = vendors::decode(raw);
  EXPECT_EQ(back.code(), "AB");
  EXPECT_EQ(back.toname, std::string(35, 'T'));
}

// An empty file has no header, and every reader throws the run-time error.
TEST_F(VendorFileTest, ZeroLengthFileIsARunTimeError) {
  dir.write("koraven.vnd", "");
  EXPECT_THROW(valid_vendors(root()), platform::RuntimeError);
  EXPECT_THROW(read_vendors(root()), platform::RuntimeError);
  EXPECT_THROW(find_vendor(root(), "ABC"), platform::RuntimeError);
}

TEST_F(VendorFileTest, MissingFileIsARunTimeError) {
  EXPECT_THROW(valid_vendors(root()), platform::RuntimeError);
}

TEST_F(VendorFileTest, PartialLastRecordIsIgnored) {
  make({vendor("ABC", "Books", 9)});
  // The 50 extra bytes are less than one record, so they are not read as a vendor.
  dir.write("koraven.vnd", bytes() + std::string(50, 'x'));
  std::vector<VendorEntry> list = read_vendors(root());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].code, "ABC");
}

// last() returns the header while there are no vendors, and the last appended vendor once there is
// one.
TEST_F(VendorFileTest, LastRecordIsTheHeaderWithoutVendors) {
  make({});
  EXPECT_EQ(VendorFile::open(root()).last().raw, vendor_header().raw);
  append_vendor(root(), vendor("X", "x", 1));
  EXPECT_EQ(VendorFile::open(root()).last().code(), "X");
}

// Existing catalogue and category files are kept, and missing ones, such as the shipper file, are
// created. The categories come from the kept file, and the scramble code is the clock's seconds,
// 45.
TEST_F(VendorFileTest, MakeVendorProdKeepsExistingCatalogueFiles) {
  make({});
  dir.write("products/koraven.cat", std::string(3 * 616, '\x07'));
  dir.write("products/koraven.cgy", "Mine\r\n");
  platform::set_clock(platform::DateTime{2026, 1, 2, 3, 4, 45});

  VendorFiles files;
  make_vendor_prod(root(), files);

  EXPECT_EQ(dir.read("products/koraven.cat"), std::string(3 * 616, '\x07'));
  EXPECT_EQ(dir.read("products/koraven.cgy"), "Mine\r\n");
  EXPECT_TRUE(dir.exists("products/koraven.shp"));
  EXPECT_EQ(files.catagories, std::vector<std::string>{"Mine"});
  EXPECT_EQ(files.fpath, root() + "products/");

  ASSERT_EQ(bytes().size(), 2 * kVendorSize);
  vendors v = VendorFile::open(root()).read(1);
  EXPECT_EQ(v.encrypt_code, 45);
  EXPECT_EQ(v.code(), "products");
  EXPECT_EQ(v.vendor_name, "Products");
}

// vendor_dir uses the separator found in the root, adds one if the root does not end with it, and
// ends the result with that separator.
TEST(VendorPaths, FollowTheRootsSeparator) {
  EXPECT_EQ(vendor_dir("C:\\DATA\\", "ABC"), "C:\\DATA\\ABC\\");
  EXPECT_EQ(vendor_dir("C:\\DATA", "ABC"), "C:\\DATA\\ABC\\");
  EXPECT_EQ(vendor_dir("/srv/koraven/", "ABC"), "/srv/koraven/ABC/");
  EXPECT_EQ(vendor_file_name("\\korvprod\\"), "\\korvprod\\koraven.vnd");
}

}  // namespace
