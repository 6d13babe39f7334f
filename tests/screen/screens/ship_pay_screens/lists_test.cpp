// The shipper and payment-method lists: their windows and lines, how they
// treat a damaged file, F1, and the edit loop around them (insert, cancel,
// delete, where the list reopens). Every case runs on both lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalogue/ship_pay_files.hpp"
#include "screens/name_lists.hpp"
#include "ship_pay_fixture.hpp"
#include "support/events.hpp"
#include "support/recording_terminal.hpp"
#include "support/records.hpp"
#include "support/screen_run.hpp"
#include "tui/keys.hpp"

namespace {

using shippaytest::Vendor;
using testsupport::operator+;
using testsupport::padded;
using testsupport::RecordingTerminal;
using tui::key;
namespace keys = tui::keys;

constexpr int kFirstRow = 4;  // rows 4 to 20 show entries
constexpr tui::Attr kBar = 0x1F;
constexpr tui::Attr kLine = 0x70;

// What differs between the two lists.
struct Kind {
  const char* name;
  const char* file;
  std::size_t record_size;
  int x1, x2;  // the window's columns
  int column;  // the width of its column
  const char* list_title;
  const char* form_title;
  const char* new_name;
  int help_topic;
  std::function<std::string(int)> numbered;  // "<prefix> 1".."<prefix> n"
  std::string prefix;
  std::function<std::string(const std::string& name_field_bytes)> with_raw_name;
  std::size_t name_offset, name_size;
  std::function<std::vector<std::string>(const storage::RecordFile&)> lines;
  std::function<int(editor::EditorState&, tui::Ui&, const storage::RecordFile&)> pick;
  std::function<void(editor::EditorState&, tui::Ui&)> edit_loop;
};

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all = {
      {"shippers", "koraven.shp", catalogue::kShipperSize, 14, 66, 51, " Select a Shipper ",
       " Shipper Information ", "New Shipper", 13, testsupport::numbered_shippers, "Shipper ",
       [](const std::string& name) {
         std::string r = testsupport::shipper("x").encode();
         return r.replace(0, name.size(), name);
       },
       0, catalogue::kMethodSize, screens::shipper_list_lines, screens::Pickshippers, screens::edit_shippers},
      {"payment methods", "koraven.pay", catalogue::kPaymethodSize, 10, 70, 61, " Select a Pay Method ",
       " Payment Method Information ", "New Payment Method", 20, testsupport::numbered_paymethods, "Pay ",
       [](const std::string& name) {
         std::string r = testsupport::paymethod("x").encode();
         return r.replace(7, name.size(), name);
       },
       7, catalogue::kPaymethodNameSize, screens::paymethod_list_lines, screens::Pickpaymeth, screens::edit_paymethods},
  };
  return all;
}

class Lists : public testing::Test {
 protected:
  std::string bytes(const Kind& k) const { return v.dir.read(k.file); }
  storage::RecordFile open(const Kind& k) const {
    return storage::RecordFile::open(v.dir.file(k.file), k.record_size);
  }
  // The list once, opening on the first entry.
  int pick(const Kind& k, const std::vector<tui::Event>& events) {
    term.waited_on.clear();
    v.st.lastprodpick = 0;
    term.add(events);
    storage::RecordFile file = open(k);
    const int position = k.pick(v.st, ui, file);
    file.close();
    return position;
  }
  // The edit loop from the menu command; it must end with the script.
  void edit_loop(const Kind& k, const std::vector<tui::Event>& events) {
    term.waited_on.clear();
    term.add(events);
    k.edit_loop(v.st, ui);
    EXPECT_EQ(term.pending(), 0u);
  }

  Vendor v;
  RecordingTerminal term;
  tui::Ui ui{term};
};

TEST(NameLine, TheNamePaddedTo62Columns) {
  EXPECT_EQ(screens::name_pick_line("UPS"), padded("UPS", 62));
  EXPECT_EQ(screens::name_pick_line(""), std::string(62, ' '));
  EXPECT_EQ(screens::name_pick_line(std::string(60, 'N')), padded(std::string(60, 'N'), 62));
}

TEST_F(Lists, WindowTitleColumnAndTheEmptyLastLine) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.name);
    v.dir.write(k.file, k.numbered(3));
    pick(k, {key(keys::kEsc)});
    ASSERT_EQ(term.waited_on.size(), 1u);
    const tui::Screen& s = term.waited_on[0];
    EXPECT_NE(s.row(3).find(k.list_title), std::string::npos);
    EXPECT_EQ(s.at(k.x1, 3).ch, 0xDA);  // single border
    EXPECT_EQ(s.at(k.x2, 21).ch, 0xD9);
    const int x = k.x1 + 1;
    const int shown = std::min(k.column, k.x2 - k.x1 - 1);
    EXPECT_EQ(s.text(x, kFirstRow, shown), padded(k.prefix + "1", static_cast<std::size_t>(shown)));
    EXPECT_EQ(s.at(x, kFirstRow).attr, kBar);
    EXPECT_EQ(s.at(x + shown - 1, kFirstRow).attr, kBar);  // the bar spans the column
    EXPECT_EQ(s.text(x, kFirstRow + 2, shown), padded(k.prefix + "3", static_cast<std::size_t>(shown)));
    EXPECT_EQ(s.at(x, kFirstRow + 2).attr, kLine);
    EXPECT_EQ(s.text(x, kFirstRow + 3, shown), std::string(static_cast<std::size_t>(shown), ' '));
    EXPECT_EQ(s.at(x, kFirstRow + 3).attr, kLine);
    EXPECT_EQ(s.text(2, 25, 37), "ENTER select   INS insert   ESC Abort");
  }
}

TEST_F(Lists, ADamagedFileShowsItsWholeRecordsAndNamesStopAtTheirField) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.name);
    // A name that fills its field with no terminating zero, then half a
    // record.
    const std::string full_name(k.name_size, 'Z');
    const std::string before = k.numbered(1) + k.with_raw_name(full_name) + std::string(k.record_size / 2, 'q');
    v.dir.write(k.file, before);
    storage::RecordFile file = open(k);
    const std::vector<std::string> lines = k.lines(file);
    file.close();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], padded(std::string(k.name_size - 1, 'Z'), 62));
    // Ins on the line after the second record: the partial one is no record.
    EXPECT_EQ(pick(k, {key(keys::kEnd), key(keys::kIns)}), 2);
    EXPECT_EQ(v.st.status, screens::kListInsert);
    EXPECT_EQ(bytes(k), before);  // the list only reads
  }
}

TEST_F(Lists, F1ShowsTheListTopicAndTheListGoesOn) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.name);
    v.dir.write(k.file, k.numbered(3));
    EXPECT_EQ(pick(k, {key(keys::kDown), key(keys::kF1), key(keys::kEsc), key(keys::kEnter)}), 1);
    EXPECT_TRUE(term.ever_showed(shippaytest::help_title(k.help_topic)));
    EXPECT_EQ(v.st.status, screens::kListChosen);
  }
}

TEST_F(Lists, AnEmptyFileShowsOnlyTheEmptyLineAndInsMakesTheFirstRecord) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.name);
    v.dir.write(k.file, "");
    // Enter on the empty line shows the list again; Ins opens the new
    // record's form; Esc there and Esc in the list.
    edit_loop(k, {key(keys::kEnter), key(keys::kIns), key(keys::kEsc), key(keys::kEsc)});
    ASSERT_EQ(bytes(k).size(), k.record_size);
    EXPECT_NE(bytes(k).find(k.new_name), std::string::npos);
    EXPECT_TRUE(term.ever_showed(k.form_title));
  }
}

TEST_F(Lists, InsBeforeRecordTwoOpensTheNewRecordAndCancelKeepsIt) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.name);
    const std::string five = k.numbered(5);
    v.dir.write(k.file, five);
    edit_loop(k, {key(keys::kDown), key(keys::kDown), key(keys::kIns), key(keys::kEsc), key(keys::kEsc)});
    const std::string after = bytes(k);
    ASSERT_EQ(after.size(), 6 * k.record_size);
    EXPECT_EQ(after.substr(0, 2 * k.record_size), five.substr(0, 2 * k.record_size));
    EXPECT_EQ(after.substr(3 * k.record_size), five.substr(2 * k.record_size));
    EXPECT_EQ(after.substr(2 * k.record_size + k.name_offset, std::string(k.new_name).size()), k.new_name);
    // The form opened on the new record; the list came back with it under
    // the bar.
    const tui::Screen* form = term.last_showing(k.form_title);
    ASSERT_NE(form, nullptr);
    const tui::Screen& list = term.waited_on.back();
    EXPECT_EQ(list.text(k.x1 + 1, kFirstRow + 2, static_cast<int>(std::string(k.new_name).size())), k.new_name);
    EXPECT_EQ(list.at(k.x1 + 1, kFirstRow + 2).attr, kBar);
    EXPECT_EQ(v.st.lastprodpick, 3);
  }
}

TEST_F(Lists, DeleteRemovesTheRecordWithoutAQuestion) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.name);
    const std::string four = k.numbered(4);
    v.dir.write(k.file, four);
    edit_loop(k, {key(keys::kDown), key(keys::kDown), key(keys::kEnter), key(keys::alt_key('D')),
                  key(keys::kEsc)});
    EXPECT_EQ(bytes(k), four.substr(0, 2 * k.record_size) + four.substr(3 * k.record_size));
    EXPECT_FALSE(term.ever_showed("Please Confirm"));
    // The list shows the record that followed under the bar, and one line
    // fewer.
    const tui::Screen& list = term.waited_on.back();
    EXPECT_EQ(list.text(k.x1 + 1, kFirstRow + 2, static_cast<int>(k.prefix.size()) + 1), k.prefix + "4");
    EXPECT_EQ(list.at(k.x1 + 1, kFirstRow + 2).attr, kBar);
    EXPECT_EQ(list.text(k.x1 + 1, kFirstRow + 4, 10), std::string(10, ' '));
  }
}

TEST_F(Lists, InsOnAFileOf32767RecordsSaysSoAndInsertsNothing) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.name);
    const std::string one = k.numbered(1);
    std::string full;
    full.reserve(32767 * one.size());
    for (int i = 0; i < 32767; ++i) full += one;
    v.dir.write(k.file, full);
    // Ins on a record and on the empty line: the box (Enter closes it), and
    // the list stays; then Enter.
    EXPECT_EQ(pick(k, {key(keys::kIns), key(keys::kEnter), key(keys::kEnd), key(keys::kIns), key(keys::kEnter),
                       key(keys::kUp), key(keys::kEnter)}),
              32766);
    EXPECT_TRUE(term.ever_showed("This file holds 32767 records,"));
    EXPECT_EQ(v.st.status, screens::kListChosen);
    EXPECT_EQ(bytes(k).size(), full.size());
    // One record fewer, and Ins inserts again.
    v.dir.write(k.file, full.substr(one.size()));
    EXPECT_EQ(pick(k, {key(keys::kIns)}), 0);
    EXPECT_EQ(v.st.status, screens::kListInsert);
  }
}

TEST_F(Lists, AfterEditingLine25TheListReopensWithItOnTop) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.name);
    v.dir.write(k.file, k.numbered(30));
    const std::string before = bytes(k);
    edit_loop(k, testsupport::repeat(keys::kDown, 24) +
                     std::vector<tui::Event>{key(keys::kEnter), key(keys::kEsc), key(keys::kEsc)});
    const tui::Screen& list = term.waited_on.back();
    EXPECT_EQ(list.text(k.x1 + 1, kFirstRow, static_cast<int>(k.prefix.size()) + 3), k.prefix + "25 ");
    EXPECT_EQ(list.at(k.x1 + 1, kFirstRow).attr, kBar);
    EXPECT_EQ(v.st.lastprodpick, 25);
    EXPECT_EQ(bytes(k), before);  // Cancel writes nothing
  }
}

}  // namespace
