#include <gtest/gtest.h>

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

  std::string run_on(int year, int month, int day) {
    platform::set_clock(platform::DateTime{year, month, day, 12, 0, 0, 0});
    return qtxexp::get_fname(settings);
  }

  testsupport::TempDir dir;
  ctlfiles::ExportSettings settings;
};

TEST_F(GetFnameTest, SequenceCountsRunsOfOneDay) {
  EXPECT_EQ(run_on(2024, 12, 25), "DB\\CP1XXXXX");
  EXPECT_EQ(dir.read("daily.seq"), "1\r\n12/25/24\r\n");
  EXPECT_EQ(run_on(2024, 12, 25), "DB\\CP2XXXXX");
  EXPECT_EQ(dir.read("daily.seq"), "2\r\n12/25/24\r\n");
  EXPECT_EQ(run_on(2024, 12, 26), "DB\\CQ1XXXXX");
  EXPECT_EQ(dir.read("daily.seq"), "1\r\n12/26/24\r\n");
  EXPECT_EQ(run_on(2025, 11, 10), "DB\\BA1XXXXX");
  EXPECT_EQ(run_on(2025, 1, 5), "DB\\151XXXXX");
  EXPECT_EQ(dir.read("daily.seq"), "1\r\n01/05/25\r\n");
}

TEST_F(GetFnameTest, PastTheLettersAndThenNoNameLeft) {
  dir.write("daily.seq", "35\r\n12/25/24\r\n");
  EXPECT_EQ(run_on(2024, 12, 25), "DB\\CP_XXXXX");
  dir.write("daily.seq", "44\r\n12/25/24\r\n");
  try {
    run_on(2024, 12, 25);
    FAIL() << "a 45th run got a name";
  } catch (const qtxexp::ExportStopped& e) {
    EXPECT_EQ(e.exit_code(), 1);
    EXPECT_NE(std::string(e.what()).find("No table name left for run 45 of 12/25/24"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(dir.read("daily.seq"), "44\r\n12/25/24\r\n");
  // The next day starts again.
  EXPECT_EQ(run_on(2024, 12, 26), "DB\\CQ1XXXXX");
}

TEST_F(GetFnameTest, FirstLineNotASixteenBitNumberIsARuntimeError) {
  for (const char* content : {"abc\r\n12/25/24\r\n", "40000\r\n12/25/24\r\n", "\r\n12/25/24\r\n", "", "3x\r\n"}) {
    dir.write("daily.seq", content);
    try {
      run_on(2024, 12, 25);
      ADD_FAILURE() << "accepted " << content;
    } catch (const platform::RuntimeError& e) {
      EXPECT_EQ(e.code(), 106) << content;
      EXPECT_EQ(e.file(), settings.xtrn_path + "daily.seq");
    }
    EXPECT_EQ(dir.read("daily.seq"), content);
  }
}

TEST_F(GetFnameTest, OtherDateOrMissingDateStartsAtOne) {
  for (const char* content : {"7\r\n12/24/24\r\n", "7\r\n", " 7 \r\n12-25-24\r\n", "-3\r\n12/24/24\r\n"}) {
    dir.write("daily.seq", content);
    EXPECT_EQ(run_on(2024, 12, 25), "DB\\CP1XXXXX") << content;
  }
  dir.write("daily.seq", " 7 \r\n12/25/24\r\n");
  EXPECT_EQ(run_on(2024, 12, 25), "DB\\CP8XXXXX");
}

}  // namespace
