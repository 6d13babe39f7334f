// Blocks written on a thread of their own: the same bytes at the same places
// as plain writes, and every failure thrown to the caller.
#include <gtest/gtest.h>
#include <fcntl.h>

#include <string>

#include "platform/background_writer.hpp"
#include "platform/io_faults.hpp"
#include "platform/runtime_error.hpp"
#include "platform/unique_fd.hpp"
#include "support/temp_dir.hpp"

namespace {

platform::UniqueFd open_file(const testsupport::TempDir& dir, int flags) {
  return platform::UniqueFd(::open(dir.file("table.dbf").c_str(), flags | O_CLOEXEC, 0600));
}

TEST(BackgroundWriter, BlocksLandInOrderAtTheirOffsets) {
  testsupport::TempDir dir;
  platform::UniqueFd fd = open_file(dir, O_RDWR | O_CREAT);
  const std::string name = "TABLE.DBF";
  platform::BackgroundWriter writer;
  std::string expected;
  std::string block;
  for (char c = 'a'; c < 'a' + 5; ++c) {
    // The buffer handed back is the one handed over the time before, as it
    // was (none at first): filled again here.
    const std::string handed_back_earlier =
        c < 'c' ? "" : std::string(100000 + static_cast<std::size_t>(c - 2), static_cast<char>(c - 2));
    EXPECT_TRUE(block == handed_back_earlier) << c << ": " << block.size() << " bytes";
    block.assign(100000 + static_cast<std::size_t>(c), c);
    const auto offset = static_cast<off_t>(expected.size());
    expected += block.substr(0, 99999);
    const std::size_t size = 99999;  // not the whole block
    block = writer.write(fd.get(), std::move(block), size, offset, name);
  }
  writer.finish();
  EXPECT_EQ(dir.read("table.dbf"), expected);
}

TEST(BackgroundWriter, AFailedBlockIsThrownAtTheNextHandOverOrAtTheFinish) {
  testsupport::TempDir dir;
  const std::string name = "TABLE.DBF";
  {
    // The second block is never handed over: the first one's failure comes first.
    platform::UniqueFd read_only = open_file(dir, O_RDONLY | O_CREAT);
    platform::BackgroundWriter writer;
    (void)writer.write(read_only.get(), std::string(4096, 'a'), 4096, 0, name);
    EXPECT_THROW((void)writer.write(read_only.get(), std::string(4096, 'b'), 4096, 4096, name), platform::RuntimeError);
  }
  {
    platform::UniqueFd fd = open_file(dir, O_RDWR);
    platform::BackgroundWriter writer;
    platform::io_faults::fail_write_after(1);
    (void)writer.write(fd.get(), std::string(4096, 'a'), 4096, 0, name);
    (void)writer.write(fd.get(), std::string(4096, 'b'), 4096, 4096, name);
    try {
      writer.finish();
      ADD_FAILURE() << "the full disk was not reported";
    } catch (const platform::RuntimeError& e) {
      EXPECT_EQ(e.exit_code(), 28);
    }
    platform::io_faults::clear();
    // Reported once: the writer can be finished, and let go, after an undo.
    EXPECT_NO_THROW(writer.finish());
    EXPECT_EQ(dir.read("table.dbf"), std::string(4096, 'a'));
  }
}

}  // namespace
