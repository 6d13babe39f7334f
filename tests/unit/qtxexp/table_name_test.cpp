/*
 * Tests how qtxexp names a day's table and keeps daily.seq. num_to_code maps 0 to 44 onto one
 * character each. get_fname builds dbf_path plus codes for the month, the day and the run's number
 * within the day, then the merchant ID, reading daily.seq without writing it. write_sequence
 * stores the sequence a completed run took, and run_on calls the two in that order.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "qtxexp/export_stopped.hpp"
#include "qtxexp/table_name.hpp"
#include "platform/clock.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text.hpp"
#include "support/temp_dir.hpp"

namespace {

TEST(NumToCode, DigitsLettersThenFileNameSafeSigns) {
  struct Case {
    int n;
    char code;
  } cases[] = {{0, '0'}, {9, '9'}, {10, 'A'}, {12, 'C'}, {31, 'V'}, {35, 'Z'}, {36, '_'}, {44, '}'}};
  for (const Case& c : cases) EXPECT_EQ(qtxexp::num_to_code(c.n), c.code) << c.n;
  EXPECT_FALSE(qtxexp::num_to_code(45).has_value());
  EXPECT_FALSE(qtxexp::num_to_code(-1).has_value());
  EXPECT_EQ(qtxexp::last_code_number(), 44);
}

TEST(NumToCode, EveryRunOfADayGetsADistinctDosName) {
  const std::string dos_name_chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_-@#~^%{}!$&'()`";
  std::set<char> seen;
  // Starts at 1 as run numbers do; codes are compared upper-cased, so two that differ only in case
  // would count as a repeat.
  for (int n = 1; n <= qtxexp::last_code_number(); ++n) {
    char c = *qtxexp::num_to_code(n);
    EXPECT_NE(dos_name_chars.find(platform::upcase(c)), std::string::npos) << n;
    EXPECT_TRUE(seen.insert(platform::upcase(c)).second) << n;  // DOS names ignore case
  }
}

class GetFnameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.mer_id = "XXXXX";
    settings.xtrn_path = dir.path() + "/";
    settings.dbf_path = "DB\\";
  }
  void TearDown() override { platform::set_clock(std::nullopt); }

  // The name a run takes, and daily.seq as a completed run leaves it.
  std::string run_on(int year, int month, int day) {
    // Pinned to noon of the given day; the returned name is only the part before the extension.
    platform::set_clock(platform::DateTime{year, month, day, 12, 0, 0, 0});
    qtxexp::DayTable table = qtxexp::get_fname(settings);
    qtxexp::write_sequence(settings, table.sequence);
    return table.dbfname;
  }

  testsupport::TempDir dir;
  ctlfiles::ExportSettings settings;
};

TEST_F(GetFnameTest, SequenceCountsRunsOfOneDay) {
  // Month 12 gives C, day 25 gives P and run 1 gives 1, then the merchant ID; the year plays no
  // part in the name.
  EXPECT_EQ(run_on(2024, 12, 25), "DB\\CP1XXXXX");
  EXPECT_EQ(dir.read("daily.seq"), "1\r\n12/25/24\r\n");
  EXPECT_EQ(run_on(2024, 12, 25), "DB\\CP2XXXXX");
  EXPECT_EQ(dir.read("daily.seq"), "2\r\n12/25/24\r\n");
  // A new day resets the count to run 1.
  EXPECT_EQ(run_on(2024, 12, 26), "DB\\CQ1XXXXX");
  EXPECT_EQ(dir.read("daily.seq"), "1\r\n12/26/24\r\n");
  // Month 11 gives B and day 10 gives A.
  EXPECT_EQ(run_on(2025, 11, 10), "DB\\BA1XXXXX");
  // Month 1 and day 5 keep their digits, while daily.seq writes the date with two digits each.
  EXPECT_EQ(run_on(2025, 1, 5), "DB\\151XXXXX");
  EXPECT_EQ(dir.read("daily.seq"), "1\r\n01/05/25\r\n");
}

TEST_F(GetFnameTest, PastTheLettersAndThenNoNameLeft) {
  dir.write("daily.seq", "35\r\n12/25/24\r\n");
  // The 36th run takes the first sign after Z.
  EXPECT_EQ(run_on(2024, 12, 25), "DB\\CP_XXXXX");
  dir.write("daily.seq", "44\r\n12/25/24\r\n");
  try {
    run_on(2024, 12, 25);
    FAIL() << "a 45th run got a name";
  } catch (const qtxexp::ExportStopped& e) {
    // The 45th run is stopped with exit code 1 and daily.seq keeps 44.
    EXPECT_EQ(e.exit_code(), 1);
    EXPECT_NE(std::string(e.what()).find("No table name left for run 45 of 12/25/24"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(dir.read("daily.seq"), "44\r\n12/25/24\r\n");
  // The next day starts again.
  EXPECT_EQ(run_on(2024, 12, 26), "DB\\CQ1XXXXX");
}

TEST_F(GetFnameTest, FirstLineNotASixteenBitNumberIsARuntimeError) {
  // The first line must be a number: letters, 40000, an empty line, an empty file and a trailing
  // letter all fail, although a missing date line alone does not.
  for (const char* content : {"abc\r\n12/25/24\r\n", "40000\r\n12/25/24\r\n", "\r\n12/25/24\r\n", "", "3x\r\n"}) {
    dir.write("daily.seq", content);
    try {
      run_on(2024, 12, 25);
      ADD_FAILURE() << "accepted " << content;
    } catch (const platform::RuntimeError& e) {
      EXPECT_EQ(e.exit_code(), 106) << content;
      EXPECT_EQ(e.file(), settings.xtrn_path + "daily.seq");
    }
    // A rejected daily.seq is left exactly as it was.
    EXPECT_EQ(dir.read("daily.seq"), content);
  }
}

// Taking the name changes nothing: a run that stops before its records are
// stored leaves the next run the same name.
TEST_F(GetFnameTest, TakingTheNameWritesNothing) {
  platform::set_clock(platform::DateTime{2024, 12, 25, 12, 0, 0, 0});
  // With no daily.seq the run is 1, and the file is still not created.
  EXPECT_EQ(qtxexp::get_fname(settings).dbfname, "DB\\CP1XXXXX");
  EXPECT_FALSE(dir.exists("daily.seq"));
  dir.write("daily.seq", "3\r\n12/25/24\r\n");
  // Two calls in a row give the same name, run 4, because nothing is written.
  for (int again = 0; again < 2; ++again) {
    const qtxexp::DayTable table = qtxexp::get_fname(settings);
    EXPECT_EQ(table.dbfname, "DB\\CP4XXXXX");
    EXPECT_EQ(table.sequence.number, 4);
    EXPECT_EQ(table.sequence.date, "12/25/24");
    EXPECT_EQ(dir.read("daily.seq"), "3\r\n12/25/24\r\n");
  }
}

// daily.seq tells when the export runs: a new one is the owner's alone,
// whatever the umask; an existing one keeps the mode the sysop gave it.
TEST_F(GetFnameTest, ANewSequenceFileIsTheOwnersAlone) {
  struct Case {
    mode_t umask;
    mode_t existing;  // 0: no daily.seq yet
    mode_t after;
  } cases[] = {{077, 0, 0600}, {022, 0, 0600}, {0, 0, 0600}, {022, 0640, 0640}};
  for (const Case& c : cases) {
    std::filesystem::remove(dir.file("daily.seq"));
    if (c.existing != 0) {
      dir.write("daily.seq", "1\r\n12/24/24\r\n");
      ASSERT_EQ(::chmod(dir.file("daily.seq").c_str(), c.existing), 0);
    }
    const mode_t old = ::umask(c.umask);
    // The umask is restored right away so later cases and tests keep the process default.
    run_on(2024, 12, 25);
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("daily.seq").c_str(), &st), 0);
    // 07777 also covers the setuid, setgid and sticky bits, which must be clear.
    EXPECT_EQ(st.st_mode & 07777, c.after) << "umask " << c.umask << ", existing " << c.existing;
  }
}

TEST(DaySequence, OnlyWhatARunWritesIsOne) {
  struct Case {
    int number;
    const char* date;
    bool valid;
  } cases[] = {{1, "12/25/24", true},   {44, "01/01/00", true}, {0, "12/25/24", false},
               {45, "12/25/24", false}, {3, "12-25-24", false}, {3, "12/25/2024", false},
               {3, "", false},          {3, "1a/25/24", false}};
  for (const Case& c : cases)
    EXPECT_EQ(qtxexp::is_day_sequence({c.number, c.date}), c.valid) << c.number << " " << c.date;
}

TEST_F(GetFnameTest, OtherDateOrMissingDateStartsAtOne) {
  // An older date, no date line, a date with dashes, or a negative number each start over at run
  // 1.
  for (const char* content : {"7\r\n12/24/24\r\n", "7\r\n", " 7 \r\n12-25-24\r\n", "-3\r\n12/24/24\r\n"}) {
    dir.write("daily.seq", content);
    EXPECT_EQ(run_on(2024, 12, 25), "DB\\CP1XXXXX") << content;
  }
  dir.write("daily.seq", " 7 \r\n12/25/24\r\n");
  // Spaces around the number are accepted: 7 on the same day gives run 8.
  EXPECT_EQ(run_on(2024, 12, 25), "DB\\CP8XXXXX");
}

}  // namespace
