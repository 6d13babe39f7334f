// DOS text files: CR LF (or LF) line ends, Ctrl-Z ends the file, lines cut
// to 255 bytes; whole files replaced atomically keeping their permissions.
#include "platform/text_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/io_faults.hpp"
#include "platform/runtime_error.hpp"
#include "support/temp_dir.hpp"

namespace {

using testsupport::TempDir;
using Lines = std::vector<std::string>;

// Masks st_mode with 07777 so only the permission bits, with setuid, setgid and sticky, are
// compared and not the file type.
mode_t mode_of(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(TextFile, ReadsLinesAsDosWritesThem) {
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
  };
  // At the cut, a line of 300 keeps its first 255 bytes and the rest is dropped, not made a line
  // of its own, as "next" following it shows; with 256 bytes the CR LF after the dropped byte
  // still ends the line.
  const Case cases[] = {
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"LF alone", "one\ntwo\n", {"one", "two"}},
      {"no ending on the last line", "one\r\ntwo", {"one", "two"}},
      {"empty lines kept", "one\r\n\r\n\r\ntwo\r\n", {"one", "", "", "two"}},
      {"empty file", "", {}},
      {"Ctrl-Z ends the file", "one\r\n\x1atwo\r\n", {"one"}},
      {"Ctrl-Z inside a line", "one\r\ntw\x1ao\r\n", {"one", "tw"}},
      {"Ctrl-Z alone", "\x1a", {}},
      {"a lone CR inside a line stays", "a\rb\r\n", {"a\rb"}},
      {"blanks kept", "  padded  \r\n", {"  padded  "}},
      {"CP437 bytes kept", "Caf\x82 \xc4\xc4\r\n", {"Caf\x82 \xc4\xc4"}},
      {"line of 255", std::string(255, 'x') + "\r\nnext\r\n", {std::string(255, 'x'), "next"}},
      {"longer lines cut to 255", std::string(300, 'y') + "\r\nnext\r\n", {std::string(255, 'y'), "next"}},
      {"256 with CR at the cut", std::string(256, 'z') + "\r\n", {std::string(255, 'z')}},
  };
  // A fresh TempDir per case keeps one case's file from being read in another, and SCOPED_TRACE
  // names the case in any failure.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    d.write("T.TXT", c.bytes);
    EXPECT_EQ(platform::read_text_lines(d.file("T.TXT")), c.lines);
  }
}

TEST(TextFile, ReadsLinesAcrossTheReadBuffer) {
  // 2000 lines of 99 bytes: far more than one buffer, lines split between reads.
  TempDir d;
  Lines lines;
  // Each line starts with its index, so no two are alike, and runs 96 to 99 bytes; join_crlf ends
  // each with CR LF.
  for (int i = 0; i < 2000; ++i) lines.push_back(std::to_string(i) + std::string(95, static_cast<char>('a' + i % 26)));
  d.write("BIG.TXT", platform::join_crlf(lines));
  EXPECT_EQ(platform::read_text_lines(d.file("BIG.TXT")), lines);
}

TEST(TextFile, ReaderStopsAtTheEndAndStaysThere) {
  TempDir d;
  d.write("T.TXT", "a\r\n");
  platform::TextReader r(d.file("T.TXT"));
  std::string line;
  EXPECT_TRUE(r.next_line(line));
  EXPECT_EQ(line, "a");
  EXPECT_FALSE(r.next_line(line));
  // A second false shows a reader at its end keeps answering false instead of reading again or
  // failing.
  EXPECT_FALSE(r.next_line(line));
}

TEST(TextFile, AMissingFileIsARunTimeError) {
  TempDir d;
  try {
    platform::read_text_lines(d.file("NONE.TXT"));
    ADD_FAILURE() << "read a missing file";
  } catch (const platform::RuntimeError& e) {
    // exit_code carries the errno of the failed open, here ENOENT.
    EXPECT_EQ(e.exit_code(), ENOENT);
  }
}

TEST(TextFile, WritesLinesWithCrLf) {
  TempDir d;
  platform::write_text_lines(d.file("OUT.CTL"), {"first", "", "third"});
  EXPECT_EQ(d.read("OUT.CTL"), "first\r\n\r\nthird\r\n");
  // No lines give an empty string, not a lone CR LF.
  EXPECT_EQ(platform::join_crlf({}), "");
}

TEST(ReplaceFile, KeepsTheOldFilesPermissionsUnlessForced) {
  struct Case {
    const char* what;
    std::optional<mode_t> old_mode;  // nullopt: no file before
    std::optional<mode_t> forced;
    mode_t expected;
  };
  // A new file is expected at 0644, an existing file keeps its own mode, and a forced mode wins
  // over both.
  const Case cases[] = {
      {"new file", std::nullopt, std::nullopt, 0644},
      {"old file's mode kept", 0640, std::nullopt, 0640},
      {"read-only for others kept", 0604, std::nullopt, 0604},
      {"forced private", 0644, 0600, 0600},
      {"forced on a new file", std::nullopt, 0600, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    if (c.old_mode) {
      d.write("QTX.CTL", "old contents\r\n");
      ::chmod(d.file("QTX.CTL").c_str(), *c.old_mode);
    }
    platform::replace_file(d.file("QTX.CTL"), "new\r\n", c.forced);
    EXPECT_EQ(d.read("QTX.CTL"), "new\r\n");
    EXPECT_EQ(mode_of(d.file("QTX.CTL")), c.expected);
    // Nothing is left beside it.
    int files = 0;
    // Counts every entry in the directory: a temporary file left beside the target would make more
    // than one.
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(d.path())) ++files;
    EXPECT_EQ(files, 1);
  }
}

TEST(ReplaceFile, ReplacesTheFileUnderTheNameItHas) {
  TempDir d;
  d.write("QTX.CTL", "old\r\n");
  // Asked for by its lower-case name, the existing upper-case file is the one replaced and no
  // second file is made.
  platform::replace_file(d.file("qtx.ctl"), "new\r\n");
  EXPECT_EQ(d.read("QTX.CTL"), "new\r\n");
  EXPECT_FALSE(d.exists("qtx.ctl"));
}

TEST(ReplaceFile, AFailedWriteLeavesTheOldFileWhole) {
  TempDir d;
  d.write("QTX.CTL", "old\r\n");
  // Makes the very first write fail; clear() after it keeps the fault from reaching the reads
  // below and later tests.
  platform::io_faults::fail_write_after(0);
  EXPECT_THROW(platform::replace_file(d.file("QTX.CTL"), "new\r\n"), platform::RuntimeError);
  platform::io_faults::clear();
  EXPECT_EQ(d.read("QTX.CTL"), "old\r\n");
  int files = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(d.path())) ++files;
  EXPECT_EQ(files, 1);
}

TEST(ReplaceFile, AMissingDirectoryIsARunTimeError) {
  TempDir d;
  try {
    platform::replace_file(d.file("nodir/X.CTL"), "x");
    ADD_FAILURE() << "wrote into a missing directory";
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.exit_code(), ENOENT);
    // The error names the path asked for, not the directory that is missing.
    EXPECT_EQ(e.file(), d.file("nodir/X.CTL"));
  }
}

}  // namespace
