/*
 * Tests RecordReader, which walks a table's records in order from a chosen one-based record
 * number. table_bytes writes a table with a single 7-character field and any listed records marked
 * deleted. read_all turns each record into "<number><* if deleted, else =><field text>", so "2*2"
 * is record 2, deleted, holding "2". The reader must give the counted records across buffer
 * boundaries and must refuse files that are not whole tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbase/dbf_format.hpp"
#include "dbase/record_reader.hpp"
#include "dbase/table_error.hpp"
#include "support/temp_dir.hpp"

namespace {

// A table of `count` records "  <n>" in one field of width 7, the deleted
// ones marked.
std::string table_bytes(int count, const std::vector<int>& deleted = {}) {
  // One 7-wide field makes each record 8 bytes: the deletion flag and the padded number.
  const std::vector<dbase::Field> fields = {{"TRANS_ID", 'C', 7, 0, 0}};
  std::string bytes = dbase::encode_header(dbase::kVersionPlain, {2024, 12, 25}, static_cast<std::uint32_t>(count), fields);
  for (int i = 1; i <= count; ++i) {
    std::string value = std::to_string(i);
    bool gone = false;
    for (int d : deleted) gone |= d == i;
    bytes += (gone ? "*" : " ") + value + std::string(7 - value.size(), ' ');
  }
  return bytes + dbase::kEndOfData;
}

std::vector<std::string> read_all(const std::string& file, std::uint32_t first = 1) {
  dbase::RecordReader reader(file);
  // Starting past the last record yields no records rather than an error.
  reader.start_at(first);
  std::vector<std::string> out;
  std::string_view record;
  while (reader.next(record))
    out.push_back(std::to_string(reader.number()) + (dbase::is_deleted(record) ? "*" : "=") +
                  std::string(reader.text(record, 0)));
  return out;
}

TEST(RecordReader, GivesEveryRecordTheHeaderCountsInOrder) {
  testsupport::TempDir dir;
  // More records than one buffer holds: the blocks join without a gap.
  const int count = static_cast<int>(dbase::RecordReader::kBufferSize / 8) + 5;
  dir.write("T.DBF", table_bytes(count, {2}));
  const std::vector<std::string> all = read_all(dir.file("T.DBF"));
  ASSERT_EQ(all.size(), static_cast<std::size_t>(count));
  EXPECT_EQ(all[0], "1=1");
  EXPECT_EQ(all[1], "2*2");
  EXPECT_EQ(all.back(), std::to_string(count) + "=" + std::to_string(count));
  EXPECT_EQ(read_all(dir.file("T.DBF"), static_cast<std::uint32_t>(count - 1)),
            (std::vector<std::string>{std::to_string(count - 1) + "=" + std::to_string(count - 1),
                                      std::to_string(count) + "=" + std::to_string(count)}));
  EXPECT_TRUE(read_all(dir.file("T.DBF"), static_cast<std::uint32_t>(count + 1)).empty());
}

TEST(RecordReader, RefusesWhatIsNoSoundTable) {
  testsupport::TempDir dir;
  dir.write("N.DBF", "not a table");
  std::string cut = table_bytes(3);
  // Cutting 8 bytes removes the end-of-data byte and 7 bytes of the last record, so three counted
  // records no longer fit. The constructor itself must throw.
  dir.write("C.DBF", cut.substr(0, cut.size() - 8));
  EXPECT_THROW(dbase::RecordReader(dir.file("N.DBF")), dbase::TableError);
  EXPECT_THROW(dbase::RecordReader(dir.file("C.DBF")), dbase::TableError);
}

}  // namespace
