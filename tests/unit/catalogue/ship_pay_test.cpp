// The shipper and payment-method files: layouts, insert, delete, sort and
// the payment type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/ship_pay_files.hpp"
#include "catalogue_fixture.hpp"

namespace {

using namespace catalogue;
using Names = std::vector<std::string>;

shippers shipper(const std::string& name) {
  shippers s = new_shipper();
  s.method = name;
  return s;
}

// The name is passed straight to new_paymethod rather than set afterwards.
paymethods paymethod(const std::string& name) { return new_paymethod(name); }

// The fixture writes shipper and payment files straight to disk and decodes them back by record
// size to list their names.
class ShipPayTest : public ::testing::Test, public cattest::Root {
 protected:
  void make_shippers(const Names& names) {
    std::vector<shippers> list;
    for (const std::string& n : names) list.push_back(shipper(n));
    dir.write("koraven.shp", cattest::join_records(list));
  }
  void make_paymethods(const Names& names) {
    std::vector<paymethods> list;
    for (const std::string& n : names) list.push_back(paymethod(n));
    dir.write("koraven.pay", cattest::join_records(list));
  }
  Names shipper_names() const {
    Names out;
    for (const std::string& r : cattest::split_records(dir.read("koraven.shp"), kShipperSize))
      out.push_back(shippers::decode(r).method);
    return out;
  }
  Names paymethod_names() const {
    Names out;
    for (const std::string& r : cattest::split_records(dir.read("koraven.pay"), kPaymethodSize))
      out.push_back(paymethods::decode(r).paymethod);
    return out;
  }
};

// A new shipper is 67 bytes, with its name at offset 0 and no stamp. A new payment method is 113
// bytes, with a three-byte stamp and its name at offset 7.
TEST(ShipPayRecords, NewRecordsAreByteExact) {
  std::string ship(67, '\0');
  ship.replace(0, 11, "New Shipper");
  EXPECT_EQ(new_shipper().encode(), ship);

  std::string pay(113, '\0');
  pay.replace(0, 3, "V\x01\x14");
  pay.replace(7, 18, "New Payment Method");
  EXPECT_EQ(new_paymethod().encode(), pay);
}

TEST(ShipPayRecords, FieldsLandAtTheirOffsets) {
  // The 55-character name is cut to the 50 that the 51-byte field holds with its zero. pricea sits
  // at 51, and weightb at 63 in the record's last four bytes.
  shippers s = shipper(std::string(55, 'S'));
  s.pricea = 1.0f;
  s.weightb = 1.0f;
  std::string raw = s.encode();
  EXPECT_EQ(raw.substr(0, 51), std::string(50, 'S') + '\0');
  EXPECT_EQ(raw.substr(51, 4), std::string("\0\0\x80\x3F", 4));
  EXPECT_EQ(raw.substr(63, 4), std::string("\0\0\x80\x3F", 4));

  paymethods p = paymethod("Check");
  p.clearbd = 1;
  p.cardfmt = "QTX";
  p.creditlimit = 1.0f;
  p.percentage = -2.5f;
  std::string praw = p.encode();
  // The payment name is at 7, clearbd as an int16 at 68, the card format text at 70, the credit
  // limit at 101 and the percentage at 109.
  EXPECT_EQ(praw.substr(7, 6), std::string("Check\0", 6));
  EXPECT_EQ(praw.substr(68, 2), std::string("\x01\0", 2));
  EXPECT_EQ(praw.substr(70, 4), std::string("QTX\0", 4));
  EXPECT_EQ(praw.substr(101, 4), std::string("\0\0\x80\x3F", 4));
  EXPECT_EQ(praw.substr(109, 4), std::string("\0\0\x20\xC0", 4));
}

// Bytes 3 to 6 belong to no edited field. Changing the name must leave them as read, while the
// first three bytes are written as always.
TEST(ShipPayRecords, StampBytesTheEditorDoesNotOwnSurvive) {
  std::string raw = new_paymethod().encode();
  raw.replace(3, 4, "\x11\x22\x33\x44");
  paymethods p = paymethods::decode(raw);
  p.paymethod = "Changed";
  EXPECT_EQ(p.encode().substr(0, 7), "V\x01\x14\x11\x22\x33\x44");
}

// cardfmt_of matches "QTX" or "CC" in any case, but only as the whole text. Anything else, a
// trailing blank included, is Other, which saves as an empty text.
TEST(ShipPayRecords, CardFormatMapping) {
  struct Case {
    const char* stored;
    CardFormat format;
    const char* saved;
  };
  const Case cases[] = {
      {"QTX", CardFormat::QTX, "QTX"}, {"qtx", CardFormat::QTX, "QTX"}, {"Qtx", CardFormat::QTX, "QTX"},
      {"CC", CardFormat::CC, "CC"},    {"cc", CardFormat::CC, "CC"},    {"", CardFormat::Other, ""},
      {"VISA", CardFormat::Other, ""}, {"QTX ", CardFormat::Other, ""}, {"C", CardFormat::Other, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cardfmt_of(c.stored), c.format) << c.stored;
    EXPECT_EQ(cardfmt_text(cardfmt_of(c.stored)), c.saved) << c.stored;
  }
}

// Each case starts again from A, B, C. Inserting at the count appends, and a delete cuts the file
// so that its size stays a whole number of records.
TEST_F(ShipPayTest, InsertAndDeleteMoveRecordsInPlace) {
  struct Case {
    bool insert;
    std::size_t at;
    Names after;
  };
  const Case cases[] = {
      {true, 0, {"New Shipper", "A", "B", "C"}},
      {true, 1, {"A", "New Shipper", "B", "C"}},
      {true, 3, {"A", "B", "C", "New Shipper"}},  // at the count: appends
      {false, 0, {"B", "C"}},
      {false, 2, {"A", "B"}},
  };
  for (const Case& c : cases) {
    make_shippers({"A", "B", "C"});
    storage::RecordFile f = open_shippers(path("koraven.shp"));
    if (c.insert)
      insert_shipper(f, c.at);
    else
      delete_shipper(f, c.at);
    f.close();
    EXPECT_EQ(shipper_names(), c.after) << (c.insert ? "insert at " : "delete at ") << c.at;
    EXPECT_EQ(dir.read("koraven.shp").size() % kShipperSize, 0u);
  }
}

// Delete and insert share one open handle, and count already reads 3 right after the delete. The
// insert at 0 puts a new record, stamp included, first. Four deletes at 0 then leave the file
// empty.
TEST_F(ShipPayTest, PaymentInsertAndDelete) {
  make_paymethods({"A", "B", "C", "D"});
  storage::RecordFile f = open_paymethods(path("koraven.pay"));
  delete_paymethod(f, 2);
  EXPECT_EQ(f.count(), 3u);
  insert_paymethod(f, 0);
  f.close();
  EXPECT_EQ(paymethod_names(), (Names{"New Payment Method", "A", "B", "D"}));
  EXPECT_EQ(dir.read("koraven.pay").substr(0, 3), "V\x01\x14");
  EXPECT_EQ(dir.read("koraven.pay").size(), 4 * kPaymethodSize);

  f = open_paymethods(path("koraven.pay"));
  for (int i = 0; i < 4; ++i) delete_paymethod(f, 0);
  f.close();
  EXPECT_EQ(dir.read("koraven.pay"), "");
}

// Both sorts compare names without regard to case. A prefix sorts first, equal names keep their
// file order, and a byte above 127 sorts after letters. One record or none is left as is.
TEST_F(ShipPayTest, SortsByNameIgnoringCaseWithPrefixesFirst) {
  struct Case {
    Names in;
    Names out;
  };
  const std::vector<Case> cases = {
      {{"UPS RED", "FEDX", "pound", "UPS"}, {"FEDX", "pound", "UPS", "UPS RED"}},
      {{"b", "B", "a"}, {"a", "b", "B"}},  // equal names keep their order
      {{"\x80x", "zz"}, {"zz", "\x80x"}},
      {{"only"}, {"only"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    make_shippers(c.in);
    Sortshippers(path("koraven.shp"));
    EXPECT_EQ(shipper_names(), c.out);
    make_paymethods(c.in);
    Sortpaymeth(path("koraven.pay"));
    EXPECT_EQ(paymethod_names(), c.out);
  }
}

}  // namespace
