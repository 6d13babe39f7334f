/*
 * Tests the dBase table writer and its field-value helpers. A Table is used in the order Init,
 * Open, then for each record Append, Blank, FieldPut or DatePut, and PutRec, then Close or
 * roll_back. Every test starts from an empty table on disk dated 1999-01-02 and a clock fixed at
 * 2024-12-25. Write failures are injected through io_faults, and TearDown clears them together
 * with the clock. The last test has Python's dbfread read the written file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "dbase/dbf_format.hpp"
#include "dbase/field_values.hpp"
#include "dbase/table.hpp"
#include "dbase/table_error.hpp"
#include "platform/clock.hpp"
#include "platform/io_faults.hpp"
#include "platform/runtime_error.hpp"
#include "support/process.hpp"
#include "support/temp_dir.hpp"

namespace {

// The width is narrowed to one byte, as a descriptor stores it.
dbase::Field field(const char* name, char type, int width) {
  dbase::Field f;
  f.name = name;
  f.type = type;
  f.width = static_cast<std::uint8_t>(width);
  return f;
}

// NAME C5, WHEN D8, QTY N4: a record of 18 bytes.
const std::vector<dbase::Field> kFields = {field("NAME", 'C', 5), field("WHEN", 'D', 8), field("QTY", 'N', 4)};
// 32 + 3 * 32 + 1 = 129 header bytes; a record is 1 + 5 + 8 + 4 = 18.
constexpr std::size_t kHeaderLength = 32 + 3 * 32 + 1;
constexpr std::size_t kRecordLength = 18;

class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Close stamps the header with this date, which lets tests tell a rewritten header from the
    // 1999 one.
    platform::set_clock(platform::DateTime{2024, 12, 25, 10, 0, 0, 0});
    dir.write("T.dbf", dbase::empty_table(kFields, {1999, 1, 2}));
  }
  void TearDown() override {
    // The clock and any injected failures are process-wide, so they are reset for the tests that
    // follow.
    platform::set_clock(std::nullopt);
    platform::io_faults::clear();
  }
  // Lower-case "t" with no extension still finds "T.dbf", and error messages add ".DBF" to this
  // base.
  std::string base() const { return dir.file("t"); }  // found without regard to case
  std::string bytes() const { return dir.read("T.dbf"); }
  std::string record(std::size_t n) const {
    // Records are one-based: record 3 starts at 129 + 2 * 18 = 165.
    return bytes().substr(kHeaderLength + (n - 1) * kRecordLength, kRecordLength);
  }

  // Appends records the way the export does: Append, Blank, fill, PutRec.
  void append(dbase::Table& t, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      t.Append();
      t.Blank();
      t.FieldPut("NAME", name);
      // With the 2024 clock, "95" falls in the window as 1995, stored as 19951231.
      t.DatePut("WHEN", "12/31/95");
      t.PutRec(t.RecNo());
    }
  }

  testsupport::TempDir dir;
};

TEST(FieldValues, TextIsLeftAlignedBlankFilledAndCut) {
  struct Case {
    const char* text;
    const char* stored;
  } cases[] = {{"", "     "}, {"ab", "ab   "}, {"abcde", "abcde"}, {"abcdefg", "abcde"}, {" a,b", " a,b "}};
  for (const Case& c : cases) {
    // Prefilling with '#' shows that put_text writes every one of the 5 bytes, padding short text
    // with blanks.
    char buf[6] = "#####";
    dbase::put_text(buf, 5, c.text);
    EXPECT_EQ(std::string(buf), c.stored) << '"' << c.text << '"';
  }
}

// The window runs from 80 years before the run's year to 19 after, so for 2026 a year "45" is 2045
// and "46" is 1946. A four-digit year is taken as written, so 2100 is not a leap year and its 29
// February is refused. An empty or blank text gives eight blanks, the empty date.
TEST(FieldValues, TwoDigitYearsFallInTheWindowOfTheRunAndNonDatesAreRefused) {
  struct Case {
    std::string text;
    int run_year;
    std::optional<std::string> stored;  // nullopt: not a date
  } cases[] = {
      // The window of a 2026 run is 1946 to 2045.
      {"12/11/26", 2026, "20261211"},
      {"12/31/95", 2026, "19951231"},
      {"01/01/45", 2026, "20450101"},
      {"12/31/46", 2026, "19461231"},
      {"01/01/00", 2026, "20000101"},
      {"06/15/99", 2026, "19990615"},
      {"12/31/45", 2025, "19451231"},  // the window moves with the run's year
      {"01/01/45", 2065, "20450101"},
      // Separators are not looked at, nor the digits' padding.
      {"12-31-95", 2026, "19951231"},
      {"07x04y76", 2026, "19760704"},
      {"1/2/96", 2026, "19960102"},
      {"1-12-96", 2026, "19960112"},
      {"12/1/96", 2026, "19961201"},
      {"1/2/1996", 2026, "19960102"},
      {" 02/03/04 ", 2026, "20040203"},
      // The leap day.
      {"02/29/96", 2026, "19960229"},
      {"02/29/00", 2026, "20000229"},
      {"02/29/97", 2026, std::nullopt},
      {"02/29/2100", 2026, std::nullopt},
      // Empty is the empty date.
      {"", 2026, "        "},
      {"        ", 2026, "        "},
      // Not dates.
      {"13/01/96", 2026, std::nullopt},
      {"00/10/96", 2026, std::nullopt},
      {"04/31/96", 2026, std::nullopt},
      {"12/00/96", 2026, std::nullopt},
      {"1O/12/96", 2026, std::nullopt},
      {"12/31/9", 2026, std::nullopt},
      {"12/31/995", 2026, std::nullopt},
      {"12/31", 2026, std::nullopt},
      {"12//31/95", 2026, std::nullopt},
      {"12/31/95 extra", 2026, std::nullopt},
      {"123/1/95", 2026, std::nullopt},
      // Runs of digits too long for any part, even for a number.
      {"12/31/99999999999", 2026, std::nullopt},
      {"1/2/" + std::string(40, '9'), 2026, std::nullopt},
      {"99999999999/1/96", 2026, std::nullopt},
      {"tomorrow", 2026, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dbase::dbase_date(c.text, c.run_year), c.stored) << '"' << c.text << "\" in " << c.run_year;
}

// Field names match without regard to case or a trailing blank. "7" goes into the numeric QTY
// left-aligned as text, so the record reads " " + "Alexa" + "19960229" + "7   ".
TEST_F(TableTest, StoresFieldsByNameWhateverTheirType) {
  dbase::Table t;
  t.Init(base());
  t.Open();
  t.Append();
  t.Blank();
  t.FieldPut("name", "Alexander");  // cut at 5
  t.FieldPut("QTY ", "7");          // a numeric field gets the text rule too
  t.DatePut("When", "02-29-96");
  t.PutRec(t.RecNo());
  t.Close();
  EXPECT_EQ(record(1), " Alexa199602297   ");
}

TEST_F(TableTest, MissingFieldIsRefusedByName) {
  dbase::Table t;
  t.Init(base());
  t.Open();
  EXPECT_FALSE(t.find_field("CK_DATE").has_value());
  try {
    t.FieldPut("CK_DATE", "x");
    FAIL() << "accepted a field the table lacks";
  } catch (const dbase::TableError& e) {
    // The message names the field as given and the base with ".DBF" added.
    EXPECT_EQ(std::string(e.what()), "CK_DATE not a field of " + base() + ".DBF");
  }
}

// 129 + 3 * 18 + 1 = 184 bytes: the header count is 3, the date is the fixed clock's, and the
// end-of-data byte comes last.
TEST_F(TableTest, CloseCountsTheRecordsDatesTheHeaderAndMarksTheEnd) {
  dbase::Table t;
  t.Init(base());
  t.Open();
  append(t, {"a", "b", "c"});
  EXPECT_EQ(t.RecCount(), 3u);
  t.Close();

  std::string b = bytes();
  EXPECT_EQ(b.size(), kHeaderLength + 3 * kRecordLength + 1);
  EXPECT_EQ(b.back(), dbase::kEndOfData);
  dbase::Header h = dbase::decode_header(b, b.size(), "T");
  EXPECT_EQ(h.record_count, 3u);
  EXPECT_EQ(h.last_update.year, 2024);
  EXPECT_EQ(h.last_update.month, 12);
  EXPECT_EQ(h.last_update.day, 25);
  EXPECT_EQ(record(3), " c    19951231    ");
}

TEST_F(TableTest, AppendsAfterTheRecordsOfAnExistingTable) {
  // Each pass opens the table again, so the second batch lands after the first two records;
  // "second" is cut to the 5-byte "secon".
  for (const char* batch : {"first", "second"}) {
    dbase::Table t;
    t.Init(base());
    t.Open();
    append(t, {batch, batch});
    t.Close();
  }
  EXPECT_EQ(dbase::decode_header(bytes(), bytes().size(), "T").record_count, 4u);
  EXPECT_EQ(record(2).substr(1, 5), "first");
  EXPECT_EQ(record(3).substr(1, 5), "secon");
  EXPECT_EQ(bytes().size(), kHeaderLength + 4 * kRecordLength + 1);
}

// With nothing appended, Close rewrites nothing, not even the header date, which stays 1999.
TEST_F(TableTest, CloseWithoutRecordsLeavesTheFileAlone) {
  std::string before = bytes();
  dbase::Table t;
  t.Init(base());
  t.Open();
  t.Close();
  EXPECT_EQ(bytes(), before);
}

// A first closed batch gives a non-empty state to return to, so the check is not just against the
// empty table.
TEST_F(TableTest, RollBackAndAnUnclosedTablePutTheFileBack) {
  {
    dbase::Table t;
    t.Init(base());
    t.Open();
    append(t, {"keep"});
    t.Close();
  }
  std::string before = bytes();
  {
    dbase::Table t;
    t.Init(base());
    t.Open();
    // Enough records to pass the write buffer several times.
    append(t, std::vector<std::string>(200000, "lost"));
    t.roll_back();
  }
  EXPECT_EQ(bytes(), before);
  {
    dbase::Table t;
    t.Init(base());
    t.Open();
    // Destroying a Table left open must undo its appends just as roll_back does.
    append(t, std::vector<std::string>(100000, "lost"));
  }  // left open, as an exception would leave it
  EXPECT_EQ(bytes(), before);
}

TEST_F(TableTest, AFailedWriteLosesNothing) {
  std::string before = bytes();
  // 0: the first block of records, 1: the end mark, 2: the header.
  for (int writes_ok : {0, 1, 2}) {
    dbase::Table t;
    t.Init(base());
    t.Open();
    append(t, std::vector<std::string>(80000, "x"));
    platform::io_faults::fail_write_after(writes_ok);
    EXPECT_THROW(t.Close(), platform::RuntimeError) << writes_ok;
    platform::io_faults::clear();
    // After a failed Close the table is closed and the file holds the bytes it had before Open.
    EXPECT_FALSE(t.is_open());
    EXPECT_EQ(bytes(), before) << "after " << writes_ok << " good writes";
  }
}

TEST_F(TableTest, RefusesWhatIsNotADbaseTable) {
  dir.write("notes.dbf", "Dear sysop,\r\n");
  dbase::Table t;
  try {
    t.Init(dir.file("notes"));
    FAIL() << "accepted a text file";
  } catch (const dbase::TableError& e) {
    EXPECT_EQ(std::string(e.what()), dir.file("notes") + ".DBF not a dBase III file");
  }
  // A missing file raises RuntimeError, a different type from the TableError of a file that is not
  // a table.
  EXPECT_THROW(t.Init(dir.file("absent")), platform::RuntimeError);
}

// An independent dBase reader must read what the layer writes.
TEST_F(TableTest, DbfreadReadsTheAppendedRecords) {
  dbase::Table t;
  t.Init(base());
  t.Open();
  append(t, {"Ann", "Bob"});
  t.Close();

  // Strict decoding makes the script fail on any name byte it cannot decode. The empty QTY field
  // is printed as None, and the header date must be the fixed clock's, 2024-12-25.
  std::string script =
      "import dbfread, sys\n"
      "t = dbfread.DBF(sys.argv[1], char_decode_errors='strict')\n"
      "print(len(t), t.date)\n"
      "for r in t: print(repr(r['NAME']), r['WHEN'], repr(r['QTY']))\n";
  dir.write("check.py", script);
  std::string command = "/usr/bin/python3 " + dir.file("check.py") + " " + dir.file("T.dbf") + " 2>&1";
  const testsupport::ShellResult run = testsupport::run_shell(command);
  // A status of -1 means the shell could not be run at all, which is reported apart from a script
  // failure.
  ASSERT_NE(run.status, -1) << "no shell";
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output,
            "2 2024-12-25\n"
            "'Ann' 1995-12-31 None\n"
            "'Bob' 1995-12-31 None\n");
}

}  // namespace
