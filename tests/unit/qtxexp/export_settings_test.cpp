#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "ctlfiles/export_settings.hpp"
#include "support/temp_dir.hpp"

namespace {

using ctlfiles::ExportSettingsStatus;

// One row: a label that also names the test, the raw bytes of the file, and the status expected.
struct SettingsCase {
  const char* label;
  const char* content;
  ExportSettingsStatus status;
};

class ExportSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(ExportSettingsTest, ChecksLinesOneToFour) {
  const SettingsCase& c = GetParam();
  testsupport::TempDir dir;
  dir.write("qtx.ctl", c.content);
  // The result holds the status, the settings and the message together.
  auto read = ctlfiles::read_export_settings(dir.file("qtx.ctl"));
  EXPECT_EQ(read.status, c.status) << c.label << ": " << c.content;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportSettingsTest,
    ::testing::Values(
        SettingsCase{"defaults", "XXXXX\r\nC:\\K\\QTX\\\r\n\r\nC:\\K\\DBFILES\\\r\n\r\n\r\nC:\\M\r\n",
                     ExportSettingsStatus::Ok},
        SettingsCase{"four lines, LF only", "ABCDE\nq\\\n\nd\\\n", ExportSettingsStatus::Ok},
        SettingsCase{"empty pay-to does not matter", "ABCDE\r\nq\\\r\n\r\nd\\\r\n",
                     ExportSettingsStatus::Ok},
        SettingsCase{"merchant of 4", "ABCD\r\nq\\\r\n\r\nd\\\r\n", ExportSettingsStatus::Invalid},
        SettingsCase{"merchant of 6", "ABCDEF\r\nq\\\r\n\r\nd\\\r\n", ExportSettingsStatus::Invalid},
        SettingsCase{"empty QTX path", "ABCDE\r\n\r\np\r\nd\\\r\n", ExportSettingsStatus::Invalid},
        SettingsCase{"file ends before line 4", "ABCDE\r\nq\\\r\np\r\n", ExportSettingsStatus::Invalid},
        SettingsCase{"empty file", "", ExportSettingsStatus::Invalid}),
    [](const auto& param_info) {
      // Test names may hold only letters, digits and underscores, so each other character becomes
      // '_': "merchant of 4" gives merchant_of_4.
      std::string name;
      for (const char* p = param_info.param.label; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(ExportSettings, KeepsValuesAsWritten) {
  testsupport::TempDir dir;
  dir.write("qtx.ctl", "M1 2x\r\nC:\\KORAVEN\\QTX\\\r\nPay me\r\n/srv/k/DBFILES/\r\nAB\r\n");
  auto read = ctlfiles::read_export_settings(dir.file("qtx.ctl"));
  ASSERT_EQ(read.status, ExportSettingsStatus::Ok);
  EXPECT_EQ(read.settings.mer_id, "M1 2x");
  EXPECT_EQ(read.settings.xtrn_path, "C:\\KORAVEN\\QTX\\");
  EXPECT_EQ(read.settings.dbf_path, "/srv/k/DBFILES/");
  // A good file gives an empty message.
  EXPECT_STREQ(read.message(), "");
}

TEST(ExportSettings, MissingOrUnreadableFileHasItsMessage) {
  testsupport::TempDir dir;
  auto missing = ctlfiles::read_export_settings(dir.file("qtx.ctl"));
  EXPECT_EQ(missing.status, ExportSettingsStatus::NotFound);
  EXPECT_STREQ(missing.message(), "Error! QTX.CTL file not found!");

  // A directory opens but cannot be read: an input/output error while reading.
  dir.write("ctl/x", "");
  // The directory opens but reading it fails, which is Invalid with the general message, not
  // NotFound.
  auto unreadable = ctlfiles::read_export_settings(dir.file("ctl"));
  EXPECT_EQ(unreadable.status, ExportSettingsStatus::Invalid);
  EXPECT_STREQ(unreadable.message(), "Error in QTX.CTL file");
}

TEST(ExportSettings, FoundWithoutRegardToCase) {
  testsupport::TempDir dir;
  dir.write("QTX.CTL", "ABCDE\r\nq\\\r\n\r\nd\\\r\n");
  // Written as QTX.CTL and asked for as qtx.ctl: Ok means the name was matched without regard to
  // case.
  EXPECT_EQ(ctlfiles::read_export_settings(dir.path() + "/qtx.ctl").status, ExportSettingsStatus::Ok);
}

}  // namespace
