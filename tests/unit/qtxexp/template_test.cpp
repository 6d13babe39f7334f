/*
 * Checks that qtxexp::template_bytes, the empty transaction table, matches the shipped
 * data/qtxtem.dbf byte for byte and has the expected dBase header and field layout.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "dbase/dbf_format.hpp"
#include "qtxexp/transaction_table.hpp"

namespace {

// KORV_SOURCE_DIR must be defined at build time as the source tree's root.
const std::string kShipped = std::string(KORV_SOURCE_DIR) + "/data/qtxtem.dbf";

std::string read_bytes(const std::string& path) {
  // A missing file reads as an empty string, so the comparison then fails.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped template is made from the field table; after changing the
// table, run this test once with KORV_WRITE_TEMPLATE=1 to write it anew.
TEST(Template, ShippedFileIsMadeFromTheFieldTable) {
  if (std::getenv("KORV_WRITE_TEMPLATE") != nullptr) {
    // Writes the file first, so the comparison passes on the run that writes it.
    std::ofstream(kShipped, std::ios::binary) << qtxexp::template_bytes();
  }
  EXPECT_EQ(read_bytes(kShipped), qtxexp::template_bytes());
}

TEST(Template, HoldsTheTransactionFieldsWithDatesOfWidthEight) {
  std::string bytes = qtxexp::template_bytes();
  dbase::Header h = dbase::decode_header(bytes, bytes.size(), "qtxtem.dbf");
  // The line fields plus two more, SYS1 and SYS2, found at kSys1 and kSys2.
  ASSERT_EQ(h.fields.size(), qtxexp::kLineFields + 2);
  EXPECT_EQ(h.record_count, 0u);
  EXPECT_EQ(h.record_length, qtxexp::transaction_record_length());
  EXPECT_EQ(h.header_length, qtxexp::transaction_header_length());
  // The last byte is the dBase end-of-data mark.
  EXPECT_EQ(bytes.back(), dbase::kEndOfData);
  for (const dbase::Field& f : h.fields) {
    bool is_date = f.name == "ENTRY_DATE" || f.name == "CK_DATE";
    EXPECT_EQ(f.type, is_date ? 'D' : 'C') << f.name;
    if (is_date) {
      EXPECT_EQ(f.width, 8) << f.name;
    }
  }
  EXPECT_EQ(h.fields[qtxexp::kSys1].name, "SYS1");
  EXPECT_EQ(h.fields[qtxexp::kSys2].name, "SYS2");
}

}  // namespace
