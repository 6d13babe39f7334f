// What the export tells the sysop about a QTX.CTL it cannot use: the line
// and the reason, beside the fixed "Error in QTX.CTL file".
#include <gtest/gtest.h>

#include <string>

#include "ctlfiles/export_settings.hpp"
#include "support/temp_dir.hpp"

namespace {

TEST(ExportSettingsDetail, NamesTheWrongLineAndWhy) {
  struct Case {
    const char* content;
    std::string detail;  // after the file name
  };
  const Case cases[] = {
      {"ABCDE\r\nq\\\r\n\r\nd\\\r\n", ""},
      {"ABCD\r\nq\\\r\n\r\nd\\\r\n", " line 1: the merchant ID \"ABCD\" has 4 characters, not 5"},
      {"ABCDEF\r\nq\\\r\n\r\nd\\\r\n", " line 1: the merchant ID \"ABCDEF\" has 6 characters, not 5"},
      {"", " line 1: the merchant ID \"\" has 0 characters, not 5"},
      {"ABCDE\r\n\r\np\r\nd\\\r\n", " line 2: the QTX directory is empty"},
      {"ABCDE\r\nq\\\r\np\r\n", " line 4: the DBF directory is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    testsupport::TempDir dir;
    dir.write("qtx.ctl", c.content);
    const auto read = ctlfiles::read_export_settings(dir.file("qtx.ctl"));
    EXPECT_EQ(read.detail, c.detail.empty() ? "" : dir.file("qtx.ctl") + c.detail);
    EXPECT_EQ(read.status == ctlfiles::ExportSettingsStatus::Ok, c.detail.empty());
  }
}

TEST(ExportSettingsDetail, AnUnreadableFileSaysSo) {
  testsupport::TempDir dir;
  dir.write("ctl/x", "");
  const auto read = ctlfiles::read_export_settings(dir.file("ctl"));
  EXPECT_EQ(read.status, ctlfiles::ExportSettingsStatus::Invalid);
  EXPECT_NE(read.detail.find(dir.file("ctl") + " cannot be read: "), std::string::npos) << read.detail;
}

}  // namespace
