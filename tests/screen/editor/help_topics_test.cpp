/*
 * Checks how a form field or a pick list is mapped to a help topic number, and that the shipped
 * help file holds text for those numbers. form_help_topic is checked against a table of form kind,
 * field id and expected topic, where 0 means the field opens no topic. That table includes id 0
 * and an id far past the last field. list_help_topic is checked once for each list kind. The file
 * test reads the help file as lines, one topic per line, and checks the line count, the length of
 * each line, its bytes and two known contents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/help_topics.hpp"
#include "platform/text_file.hpp"

namespace {

using editor::HelpForm;
using editor::HelpList;

// One row of the table: the form kind, the field id as that form numbers it, and the topic
// expected, 0 when the field has none.
struct FormTopic {
  HelpForm form;
  unsigned id;
  int topic;
};

TEST(HelpTopics, FormFieldsOpenTheirTopics) {
  const FormTopic cases[] = {
      {HelpForm::Product, 2, 2},   {HelpForm::Product, 8, 8},   {HelpForm::Product, 9, 54},
      {HelpForm::Product, 10, 55}, {HelpForm::Product, 11, 56}, {HelpForm::Product, 12, 57},
      {HelpForm::Product, 13, 0},  {HelpForm::Category, 1, 10}, {HelpForm::Category, 2, 11},
      {HelpForm::Category, 3, 0},  {HelpForm::Shipper, 1, 14},  {HelpForm::Shipper, 6, 19},
      {HelpForm::PayMethod, 1, 21}, {HelpForm::PayMethod, 6, 26}, {HelpForm::Vendor, 1, 37},
      {HelpForm::Vendor, 4, 54},   {HelpForm::Vendor, 5, 59},   {HelpForm::Vendor, 9, 63},
      {HelpForm::Vendor, 10, 0},   {HelpForm::Qtx, 1, 40},      {HelpForm::Qtx, 7, 46},
      {HelpForm::QtxSend, 1, 47},  {HelpForm::QtxSend, 7, 53},  {HelpForm::Fido, 1, 56},
      {HelpForm::Fido, 3, 58},     {HelpForm::Fido, 4, 0},      {HelpForm::Shipper, 0, 0},
      {HelpForm::Product, 65534, 0},
  };
  // A single loop covers every row, so the form, printed as an int, and the id go into each
  // failure message to name the row that failed.
  for (const FormTopic& c : cases)
    EXPECT_EQ(editor::form_help_topic(c.form, c.id), c.topic)
        << "form " << static_cast<int>(c.form) << " id " << c.id;
}

TEST(HelpTopics, ListsOpenTheirTopics) {
  EXPECT_EQ(editor::list_help_topic(HelpList::Category), 9);
  EXPECT_EQ(editor::list_help_topic(HelpList::Product), 12);
  EXPECT_EQ(editor::list_help_topic(HelpList::Shipper), 13);
  EXPECT_EQ(editor::list_help_topic(HelpList::PayMethod), 20);
  EXPECT_EQ(editor::list_help_topic(HelpList::Vendor), 36);
}

// The shipped help file must have a real text behind every topic an entry
// point can open, and the general topics 27 to 35 too.
TEST(HelpFile, HoldsSixtyThreeTopics) {
  const auto lines = platform::read_text_lines(KORV_SOURCE_DIR "/data/korv_ed.hlp", 100000);
  ASSERT_EQ(lines.size(), 63u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_GE(lines[i].size(), 40u) << "topic " << i + 1;
    for (char c : lines[i]) {
      const auto byte = static_cast<unsigned char>(c);
      // Only printable ASCII is allowed, so no tab, control code or byte above 126 may appear in
      // any topic.
      EXPECT_TRUE(byte >= 32 && byte < 127) << "topic " << i + 1;
    }
  }
  EXPECT_NE(lines[35].find("SELECT A VENDOR"), std::string::npos);
  EXPECT_NE(lines[54].find("-1"), std::string::npos);  // Max per order: -1 is no limit
}

}  // namespace
