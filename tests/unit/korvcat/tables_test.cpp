// The tables korvcat reads and writes: their columns are what spreadsheets
// and scripts already hold, so names, order and number shapes must not move
// when a record layout is touched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvcat/tables.hpp"

namespace {

using korvcat::Column;
using korvcat::table_named;

// "name" for a text or bytes column, "name:int" for an integer, and
// "name:whole.decimals" for a real.
std::vector<std::string> described(const korvcat::Table& table) {
  std::vector<std::string> out;
  for (const Column& c : table.columns) {
    std::string d(c.name);
    if (c.kind == catalogue::FieldKind::Int16) d += ":int";
    if (c.kind == catalogue::FieldKind::Single) d += ":" + std::to_string(c.whole) + "." + std::to_string(c.decimals);
    out.push_back(d);
  }
  return out;
}

TEST(KorvcatTables, ColumnsKeepTheirNamesOrderAndShapes) {
  struct Case {
    const char* table;
    std::vector<std::string> columns;
  };
  const Case cases[] = {
      {"products",
       {"version", "tax:4.2", "desc", "usermods", "catagory", "notes1", "notes2", "notes3", "notes4", "notes5",
        "dnldline", "cmdline", "price:10.2", "weight:10.3", "itemnr:int", "qty:int", "maxperord:int"}},
      {"shippers", {"method", "pricea:5.2", "priceb:5.2", "weighta:5.3", "weightb:5.3"}},
      {"paymethods",
       {"version", "reserved", "paymethod", "clearbd:int", "cardfmt", "creditlimit:10.2", "cardfee:10.2",
        "percentage:10.2"}},
      {"categories", {"catagory"}},
  };
  for (const Case& c : cases) {
    const auto table = table_named(c.table);
    ASSERT_TRUE(table) << c.table;
    EXPECT_EQ(described(*table), c.columns) << c.table;
  }
  EXPECT_FALSE(table_named("vendors"));
}

TEST(KorvcatTables, ColumnsCoverTheRecordWithoutGaps) {
  for (const char* name : {"products", "shippers", "paymethods"}) {
    const auto table = table_named(name);
    ASSERT_TRUE(table) << name;
    std::size_t at = 0;
    for (const Column& c : table->columns) {
      EXPECT_EQ(c.offset, at) << name << " " << c.name;
      at += c.size;
    }
    EXPECT_EQ(at, table->record_size) << name;
    EXPECT_EQ(table->new_record.size(), table->record_size) << name;
  }
}

}  // namespace
