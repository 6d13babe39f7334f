// The readers of the file layer take only regular files, and never wait for
// the writer a FIFO would need.
#include "platform/open_regular.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "platform/files.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text_file.hpp"
#include "storage/record_file.hpp"
#include "storage/rollback_journal.hpp"
#include "support/temp_dir.hpp"

namespace {

using testsupport::TempDir;

// Both O_RDONLY and O_RDWR are tried on each path. FIFOs, a link to one and /dev/null give EINVAL,
// a folder EISDIR, and a missing name ENOENT.
TEST(OpenRegular, TakesAFileAndRefusesAnythingElseAtOnce) {
  TempDir d;
  d.write("plain.txt", "text\r\n");
  ASSERT_EQ(::mkfifo(d.file("fifo").c_str(), 0644), 0);
  ASSERT_EQ(::mkdir(d.file("folder").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("fifo", d.file("link-to-fifo").c_str()), 0);
  struct Case {
    std::string path;
    int err;  // 0: opened
  };
  const Case cases[] = {
      {d.file("plain.txt"), 0},     {d.file("fifo"), EINVAL},       {d.file("link-to-fifo"), EINVAL},
      {d.file("folder"), EISDIR},   {"/dev/null", EINVAL},          {d.file("missing"), ENOENT},
  };
  for (const Case& c : cases) {
    for (int flags : {O_RDONLY, O_RDWR}) {
      // Reset so that a value left by an earlier call cannot match the expected code.
      errno = 0;
      const platform::UniqueFd fd = platform::open_regular(c.path, flags);
      EXPECT_EQ(fd.valid() ? 0 : errno, c.err) << c.path << " flags " << flags;
      if (!fd.valid()) continue;
      // Reads wait as usual on what was opened.
      EXPECT_EQ(::fcntl(fd.get(), F_GETFL) & O_NONBLOCK, 0) << c.path;
    }
  }
}

// The FIFO has no writer, so an ordinary open of it for reading would block, and a failure here
// would show as a hang.
TEST(OpenRegular, EveryReaderOfTheFileLayerRefusesAFifo) {
  TempDir d;
  const std::string fifo = d.file("koraven.cgy");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::pair<const char*, std::function<void()>> readers[] = {
      {"read_file", [&] { platform::read_file(fifo); }},
      {"TextReader", [&] { platform::TextReader reader(fifo); }},
      {"RecordFile::open", [&] { storage::RecordFile::open(fifo, 1); }},
  };
  for (const auto& [name, read] : readers) {
    try {
      read();
      ADD_FAILURE() << name << " took a FIFO";
    } catch (const platform::RuntimeError& e) {
      EXPECT_EQ(e.exit_code(), EINVAL) << name;
      // The report reads "Runtime error", then the code, the reason, and the path in parentheses.
      EXPECT_EQ(e.report(), "Runtime error 22: Not a regular file (" + fifo + ")") << name;
    }
  }
  // A FIFO in place of a journal is not waited on either.
  d.write("koraven.cat", "records");
  // Puts a FIFO at the journal's name beside koraven.cat. Opening must throw and leave the data
  // file's bytes as they were.
  ASSERT_EQ(::mkfifo(storage::journal_name(d.file("koraven.cat")).c_str(), 0644), 0);
  EXPECT_THROW(storage::RecordFile::open(d.file("koraven.cat"), 1), platform::RuntimeError);
  EXPECT_EQ(d.read("koraven.cat"), "records");
}

}  // namespace
