/*
 * Runs process_to over daily.txt files written into a temporary directory, appending their
 * transactions as records to a dBase table written from template_bytes, then reads the table back
 * field by field. SetUp pins the clock and writes a fresh table; TearDown unpins it and clears
 * write faults, so no test inherits the last one's fault. The cases cover the count message, field
 * widths and dates, line formats, a table lacking a field, failed writes, a table copied for the
 * run, and lines set aside with their warnings.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "dbase/dbf_format.hpp"
#include "qtxexp/export_stopped.hpp"
#include "qtxexp/process_to.hpp"
#include "qtxexp/transaction_table.hpp"
#include "platform/clock.hpp"
#include "platform/io_faults.hpp"
#include "support/temp_dir.hpp"

namespace {

// A transaction line of 29 quoted values; `values` fills the first ones.
std::string line(std::vector<std::string> values, const std::string& ending = "\r\n") {
  // Pads or cuts the values to kLineFields, so every line has all 29 quoted fields, each followed
  // by a comma.
  values.resize(qtxexp::kLineFields);
  std::string out;
  for (const std::string& v : values) out += "\"" + v + "\",";
  return out + ending;
}

class ProcessToTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed time makes anything the run stamps with the clock the same on every run.
    platform::set_clock(platform::DateTime{2024, 12, 25, 9, 30, 0, 0});
    // Each test starts from the template table.
    dir.write("DB/CP1XXXXX.dbf", qtxexp::template_bytes());
  }
  void TearDown() override {
    // nullopt returns to the real clock; clearing faults keeps a test's fault from reaching the
    // next one.
    platform::set_clock(std::nullopt);
    platform::io_faults::clear();
  }

  std::uint32_t process(const std::string& daily, qtxexp::TableOrigin origin = qtxexp::TableOrigin::Existing) {
    // The table is named without its extension, while the .dbf file is the one read back.
    dir.write("daily.txt", daily);
    return qtxexp::process_to(dir.file("DB/CP1XXXXX"), dir.file("daily.txt"), out, origin).records;
  }

  std::string table() const { return dir.read("DB/CP1XXXXX.dbf"); }

  // Field `name` of record n (1-based), as stored.
  std::string stored(std::size_t n, const std::string& name) const {
    std::string t = table();
    dbase::Header h = dbase::decode_header(t, t.size(), "T");
    for (const dbase::Field& f : h.fields)
      if (f.name == name) return t.substr(h.header_length + (n - 1) * h.record_length + f.offset, f.width);
    return "<no field " + name + ">";
  }

  std::uint32_t count() const { return dbase::decode_header(table(), table().size(), "T").record_count; }

  testsupport::TempDir dir;
  std::ostringstream out;
};

TEST_F(ProcessToTest, FirstLineOnlyGivesNoRecord) {
  std::string before = table();
  // The first line is the title, not a record, so a day holding only it stores nothing and leaves
  // the table unchanged byte for byte.
  EXPECT_EQ(process("\"a\",\"b\",\r\n"), 0u);
  EXPECT_EQ(out.str(), "0 records processed\n");
  EXPECT_EQ(table(), before);
}

TEST_F(ProcessToTest, EveryLineAfterTheFirstIsOneRecord) {
  std::vector<std::string> all(qtxexp::kLineFields);
  for (std::size_t i = 0; i < qtxexp::kLineFields; ++i) all[i] = "v" + std::to_string(i + 1);
  // The two-digit year becomes 19xx: 12/31/95 is stored as 19951231, and dashes work too, 01-02-96
  // giving 19960102.
  all[4] = "12/31/95";
  all[17] = "01-02-96";
  std::string daily = line({"header line"}) + line(all) + line({"M2"}) + line({"M3"});
  EXPECT_EQ(process(daily), 3u);
  EXPECT_EQ(out.str(), "3 records processed\n");
  EXPECT_EQ(count(), 3u);

  // Text is padded with blanks to the field width: "v1" in five-wide MER_ID is "v1   ". Value 29
  // lands in ENTERED_BY; SYS1 and SYS2 take nothing from the line and stay blank.
  EXPECT_EQ(stored(1, "MER_ID"), "v1   ");
  EXPECT_EQ(stored(1, "ENTRY_DATE"), "19951231");
  EXPECT_EQ(stored(1, "CK_DATE"), "19960102");
  EXPECT_EQ(stored(1, "ENTERED_BY"), "v29       ");
  EXPECT_EQ(stored(1, "SYS1"), std::string(10, ' '));
  EXPECT_EQ(stored(1, "SYS2"), std::string(10, ' '));
  EXPECT_EQ(stored(2, "MER_ID"), "M2   ");
  EXPECT_EQ(stored(3, "MER_ID"), "M3   ");
  // An empty date is stored as eight blanks.
  EXPECT_EQ(stored(3, "ENTRY_DATE"), "        ");
  // After the last record the file ends with the end-of-data mark.
  EXPECT_EQ(table().back(), dbase::kEndOfData);
}

TEST_F(ProcessToTest, LineFormatCases) {
  struct Case {
    const char* label;
    std::string transactions;
    std::uint32_t records;
    const char* field;
    std::size_t record;
    std::string value;
  };
  // Sixty characters against the 40 of COMP_NAME show the value cut at the width.
  const std::string long_name(60, 'N');
  const std::vector<Case> cases = {
      {"empty value is blank", line({"M1", ""}), 1, "SUB_ID", 1, std::string(10, ' ')},
      {"commas and blanks kept", line({"M1", "", "", "", "", "", " A, B ,C "}), 1, "COMP_NAME", 1,
       " A, B ,C " + std::string(31, ' ')},
      {"value cut at the width", line({"M1", "", "", "", "", "", long_name}), 1, "COMP_NAME", 1,
       std::string(40, 'N')},
      {"dashes in a date", line({"M1", "", "", "", "07-04-76"}), 1, "ENTRY_DATE", 1, "19760704"},
      {"text after field 29 ignored", line({"M1"}, "\"extra\",\"more\"\r\n") + line({"M2"}), 2, "MER_ID", 2,
       "M2   "},
      {"line ends after the closing quote",
       [] {
         // Dropping the last three bytes removes the comma and CR LF, so the line ends right after
         // the 29th closing quote.
         std::string l = line({"M1"});
         return l.substr(0, l.size() - 3) + "\r\n" + line({"M2"});
       }(),
       2, "MER_ID", 2, "M2   "},
      {"LF line ends", line({"M1"}, "\n") + line({"M2"}, "\n"), 2, "MER_ID", 2, "M2   "},
      {"empty lines hold no transaction", "\r\n" + line({"M1"}) + "\r\n\r\n", 1, "MER_ID", 1, "M1   "},
      {"Ctrl-Z ends the file", line({"M1"}) + "\x1A" + line({"M2"}), 1, "MER_ID", 1, "M1   "},
      {"last line without ending", line({"M1"}, ""), 1, "MER_ID", 1, "M1   "},
  };
  for (const Case& c : cases) {
    // The table and output are reset per case so one case's records do not count in the next; each
    // case gets its own title line.
    dir.write("DB/CP1XXXXX.dbf", qtxexp::template_bytes());
    out.str("");
    EXPECT_EQ(process(line({"header"}) + c.transactions), c.records) << c.label;
    EXPECT_EQ(count(), c.records) << c.label;
    EXPECT_EQ(stored(c.record, c.field), c.value) << c.label;
  }
}

TEST_F(ProcessToTest, TableLackingAFieldIsRefusedBeforeAnyRecord) {
  std::vector<dbase::Field> fields = qtxexp::transaction_fields();
  fields.pop_back();  // no SYS2
  // A table of every transaction field but the last, SYS2.
  std::string lacking = dbase::empty_table(fields, {2025, 1, 1});
  dir.write("DB/CP1XXXXX.dbf", lacking);
  std::string daily = line({"h"}) + line({"M1"});
  try {
    process(daily);
    FAIL() << "stored into a table without SYS2";
  } catch (const qtxexp::ExportStopped& e) {
    EXPECT_EQ(e.exit_code(), 2);
    EXPECT_NE(std::string(e.what()).find("SYS2 not a field of"), std::string::npos) << e.what();
  }
  // Table, daily.txt and output all unchanged: the fields are checked before anything is written.
  EXPECT_EQ(table(), lacking);
  EXPECT_EQ(dir.read("daily.txt"), daily);
  EXPECT_EQ(out.str(), "");
}

TEST_F(ProcessToTest, FullDiskLosesNothing) {
  std::string daily = line({"h"});
  // 5000 transactions take many writes, so a failure after a few lands in the middle of the
  // append.
  for (int i = 0; i < 5000; ++i) daily += line({"M" + std::to_string(i), "", "", "", "12/31/95"});
  // A table with records of an earlier run.
  process(line({"h"}) + line({"OLD"}));
  std::string before = table();

  // Failing after 0 to 4 good writes stops the append at different points; each must end with exit
  // 28 (ENOSPC), the table's name in capitals in the message, and both files untouched.
  for (int writes_ok : {0, 1, 2, 3, 4}) {
    out.str("");
    platform::io_faults::fail_write_after(writes_ok);
    try {
      process(daily);
      ADD_FAILURE() << "no failure after " << writes_ok << " writes";
    } catch (const qtxexp::ExportStopped& e) {
      EXPECT_EQ(e.exit_code(), 28) << e.what();
      EXPECT_NE(std::string(e.what()).find("CP1XXXXX.DBF"), std::string::npos) << e.what();
    }
    platform::io_faults::clear();
    EXPECT_EQ(table(), before) << writes_ok;
    EXPECT_EQ(dir.read("daily.txt"), daily) << writes_ok;
    EXPECT_EQ(out.str(), "") << "no count for records not written";
  }
}

TEST_F(ProcessToTest, TableCopiedForTheRunGoesWhenNothingWasStored) {
  // With a table copied for the run and the first write failing, the table file is removed while
  // daily.txt stays.
  platform::io_faults::fail_write_after(0);
  EXPECT_THROW(process(line({"h"}) + line({"M1"}), qtxexp::TableOrigin::CopiedForRun), qtxexp::ExportStopped);
  platform::io_faults::clear();
  EXPECT_FALSE(dir.exists("DB/CP1XXXXX.dbf"));
  EXPECT_TRUE(dir.exists("daily.txt"));

  // daily.txt gone before it could be opened.
  dir.write("DB/CP1XXXXX.dbf", qtxexp::template_bytes());
  // With daily.txt removed the open fails with ENOENT, exit code 2, and the copied table is
  // removed again.
  std::remove(dir.file("daily.txt").c_str());
  try {
    qtxexp::process_to(dir.file("DB/CP1XXXXX"), dir.file("daily.txt"), out, qtxexp::TableOrigin::CopiedForRun);
    FAIL() << "ran without daily.txt";
  } catch (const qtxexp::ExportStopped& e) {
    EXPECT_EQ(e.exit_code(), 2) << e.what();  // ENOENT
  }
  EXPECT_FALSE(dir.exists("DB/CP1XXXXX.dbf"));
}

// A line without its 29 fields is no transaction: it is not stored, takes
// nothing of the next line, and is counted with a warning naming its line
// and no value of it.
TEST_F(ProcessToTest, ALineWithoutItsFieldsIsNotStoredAndTakesNothingOfTheNext) {
  const std::string valid = line({"XXXXX", "S01", "WA1", "T1001", "12/31/95"});
  // The first 40 bytes of a line whose first value is SECRET, then CR LF: too few fields, and no
  // warning may show that value.
  const std::string short_line = line({"SECRET"}).substr(0, 40) + "\r\n";
  std::ostringstream warnings;
  qtxexp::AppendHooks hooks;
  hooks.warnings = &warnings;
  std::uint32_t committed_with = 99;
  // Starts at 99 so a hook never called shows; when called it keeps the set-aside count at commit.
  hooks.committed = [&](const qtxexp::Processed& done) { committed_with = done.set_aside; };
  dir.write("daily.txt", line({"h"}) + std::string(1000, 'x') + "\r\n" + valid + short_line + line({"M4"}));
  const qtxexp::Processed done =
      qtxexp::process_to(dir.file("DB/CP1XXXXX"), dir.file("daily.txt"), out, qtxexp::TableOrigin::Existing, hooks);
  EXPECT_EQ(done.records, 2u);
  EXPECT_EQ(done.set_aside, 2u);
  EXPECT_EQ(committed_with, 2u);
  ASSERT_EQ(count(), 2u);
  EXPECT_EQ(stored(1, "MER_ID"), "XXXXX");
  EXPECT_EQ(stored(1, "TRANS_ID"), "T1001     ");
  EXPECT_EQ(stored(1, "ENTRY_DATE"), "19951231");
  EXPECT_EQ(stored(2, "MER_ID"), "M4   ");
  const std::string w = warnings.str();
  EXPECT_NE(w.find(" line 2 is not 29 quoted fields"), std::string::npos) << w;
  EXPECT_NE(w.find(" line 4 is not 29 quoted fields"), std::string::npos) << w;
  EXPECT_EQ(w.find("SECRET"), std::string::npos) << w;
}

// Lines set aside are counted by what they are, for the run's last
// message; each kind is warned of by line number, the lines after the end
// of the day once.
TEST_F(ProcessToTest, SetAsideLinesAreCountedByKind) {
  const std::string valid = line({"XXXXX", "S1", "", "", "12/31/95", "", "", "", "", "", "", "", "", "", "", "", "",
                                  "", "", "", "", "ACCT1"});
  std::ostringstream warnings;
  qtxexp::AppendHooks hooks;
  hooks.warnings = &warnings;
  dir.write("daily.txt", valid + line({"XXXXX\x1A"}) + line({"14\" cable"}) + valid + "\x1A" + valid + "\r\n" + valid);
  const qtxexp::Processed done =
      qtxexp::process_to(dir.file("DB/CP1XXXXX"), dir.file("daily.txt"), out, qtxexp::TableOrigin::Existing, hooks);
  EXPECT_EQ(done.records, 1u);
  EXPECT_EQ(done.set_aside, 5u);
  EXPECT_EQ(done.after_end, 2u);
  EXPECT_TRUE(done.title_set_aside);
  EXPECT_EQ(warnings.str(),
            "Warning: " + dir.file("daily.txt") + " line 1 is a transaction where the title line belongs; not stored, "
            "set aside in daily.bad\n"
            "Warning: " + dir.file("daily.txt") + " line 2 holds an end-of-file mark (Ctrl-Z) between its bytes; not "
            "stored, set aside in daily.bad\n"
            "Warning: " + dir.file("daily.txt") + " line 3 is not 29 quoted fields; not stored, set aside in daily.bad\n"
            "Warning: " + dir.file("daily.txt") + " line 5 follows an end-of-file mark (Ctrl-Z); it and the lines after "
            "it are not stored, set aside in daily.bad\n");
}

}  // namespace
