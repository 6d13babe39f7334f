// The Linux path beside each DOS path of the QTX and DBF directories in a
// message line, and the stream that adds them line by line.
#include "qtxexp/linux_paths.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/files.hpp"
#include "support/scoped_env.hpp"

namespace {

TEST(LinuxPaths, BesideEachDosPathOfTheFolders) {
  testsupport::ScopedEnv drive("KORV_DRIVE_C", "/srv/dos/c");
  const std::string here = platform::current_dir();
  // The third folder is already a Linux path; a line naming it is left as it is.
  const std::vector<std::string> folders = {"QTX\\", "C:\\KORAVEN\\DBFILES\\", "/srv/koraven/QTX/"};
  struct Case {
    const char* line;
    std::string expected;
  };
  // The Linux path goes in parentheses right after the DOS path, or joins parentheses already
  // closing it after ", "; a trailing '.' or ':' stays after the parentheses, and a path already
  // followed by one, or not at a word start, is left alone.
  const Case cases[] = {
      {"Warning: QTX\\daily.txt line 3 has fewer than 29 fields",
       "Warning: QTX\\daily.txt (" + here + "/QTX/daily.txt) line 3 has fewer than 29 fields"},
      {"Runtime error 28: No space left on device (C:\\KORAVEN\\DBFILES\\CP1XXXXX.dbf)",
       "Runtime error 28: No space left on device (C:\\KORAVEN\\DBFILES\\CP1XXXXX.dbf, "
       "/srv/dos/c/KORAVEN/DBFILES/CP1XXXXX.dbf)"},
      {"kept in QTX\\daily.bad.", "kept in QTX\\daily.bad (" + here + "/QTX/daily.bad)."},
      {"working in QTX\\ after 60 seconds", "working in QTX\\ (" + here + "/QTX/) after 60 seconds"},
      {"QTX\\a and QTX\\b", "QTX\\a (" + here + "/QTX/a) and QTX\\b (" + here + "/QTX/b)"},
      {"the file QTX\\x: gone", "the file QTX\\x (" + here + "/QTX/x): gone"},
      {"already QTX\\x (/elsewhere/x) named", "already QTX\\x (/elsewhere/x) named"},
      {"not a word start: MYQTX\\x", "not a word start: MYQTX\\x"},
      {"a Linux folder /srv/koraven/QTX/daily.txt", "a Linux folder /srv/koraven/QTX/daily.txt"},
      {"nothing to name", "nothing to name"},
  };
  for (const Case& c : cases) EXPECT_EQ(qtxexp::add_linux_paths(c.line, folders), c.expected) << c.line;
}

TEST(LinuxPaths, TheStreamPassesWholeLines) {
  std::ostringstream target;
  {
    qtxexp::LinuxPathsStream err(target, {"QTX\\"});
    // Without a newline the text waits, so even a flush passes nothing to the target.
    err << "a QTX\\";
    err.flush();
    EXPECT_EQ(target.str(), "") << "half a line waits";
    // Leaving the scope writes the unfinished last line, its path added, with no newline after it.
    err << "x line\nlast QTX\\y";
  }
  const std::string here = platform::current_dir();
  EXPECT_EQ(target.str(), "a QTX\\x (" + here + "/QTX/x) line\nlast QTX\\y (" + here + "/QTX/y)");
}

}  // namespace
