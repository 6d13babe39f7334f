// A staged change takes a companion list only from beside its record file:
// playback finds the list by its name there.
#include "storage/staged_change.hpp"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/runtime_error.hpp"
#include "storage/record_file.hpp"
#include "support/temp_dir.hpp"

namespace {

using testsupport::TempDir;

TEST(StagedChange, AListReplacedWithTheRecordsMustLiveBesideThem) {
  TempDir d;
  d.write("recs.dat", "AAAA");
  d.write("elsewhere/list.txt", "old\r\n");
  storage::RecordFile f = storage::RecordFile::open(d.file("recs.dat"), 1);
  storage::StagedChange change(f);
  change.plan(0, "BBBB");
  try {
    change.replace_companion(d.file("elsewhere/list.txt"), "new\r\n");
    ADD_FAILURE() << "a list in another folder was taken";
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.exit_code(), EXDEV);
  }
}

}  // namespace
