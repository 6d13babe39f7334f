/*
 * Runs telshow with an argument list and compares both its status and every byte it writes. A
 * shown file comes after a leading CR LF and ends in an ESC[0m reset unless its codes already left
 * the attribute at normal; a file that cannot be opened yields a not-found line instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.hpp"
#include "support/temp_dir.hpp"
#include "viewer/key_wait.hpp"
#include "viewer/output.hpp"
#include "viewer/telshow.hpp"

namespace {

struct Shown {
  int status;
  std::string bytes;
};

// NoKeyWait makes pause codes in a file write nothing, and no seams are passed.
Shown run(const std::vector<std::string_view>& args) {
  viewer::StringSink sink;
  viewer::Output out(sink);
  viewer::NoKeyWait keys;
  int status = viewer::telshow(args, out, keys);
  return {status, sink.bytes()};
}

TEST(Telshow, WithoutArgumentWritesOnlyTheUsageLine) {
  // With no argument only the usage line appears, without the leading line end or the reset.
  Shown r = run({});
  EXPECT_EQ(r.bytes, "Usage: TELSHOW {filename.msg}\r\n");
  EXPECT_EQ(r.status, viewer::kUsage);
}

TEST(Telshow, ShowsFilesBetweenLeadingLineEndAndClosingNormal) {
  struct Case {
    const char* what;
    std::string file;
    std::string expected;
  };
  // Plain text still gets ESC[0m because printing starts from attribute 0 rather than normal; text
  // whose last code is \x01n already wrote that reset and gets no second one.
  const std::vector<Case> cases = {
      {"plain text: reset from the attribute 0 start", "Welcome\r\nto the shop\r\n",
       "\r\nWelcome\r\nto the shop\r\n\x1b[0m"},
      {"ending at normal needs no reset", "\x01h\x01rHot\x01n!", "\r\n\x1b[1m\x1b[31mHot\x1b[0m!"},
      {"ending in colour is reset", "\x01" "cteal", "\r\n\x1b[36mteal\x1b[0m"},
      {"byte 0 ends the text", std::string("shown\0hidden\x01r", 14), "\r\nshown\x1b[0m"},
      {"empty file", "", "\r\n\x1b[0m"},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    dir.write("shop.msg", c.file);
    Shown r = run({dir.file("shop.msg")});
    EXPECT_EQ(r.bytes, c.expected) << c.what;
    EXPECT_EQ(r.status, viewer::kShown) << c.what;
  }
}

TEST(Telshow, OnlyTheFirstArgumentCounts) {
  testsupport::TempDir dir;
  dir.write("a.msg", "A");
  dir.write("b.msg", "B");
  // The second file's text never appears, and no separator is added for it.
  EXPECT_EQ(run({dir.file("a.msg"), dir.file("b.msg")}).bytes, "\r\nA\x1b[0m");
}

TEST(Telshow, LowerCaseNameOpensAFileStoredInCapitals) {
  testsupport::TempDir dir;
  dir.write("VENDNAME.MSG", "hi");
  Shown r = run({dir.file("vendname.msg")});
  EXPECT_EQ(r.bytes, "\r\nhi\x1b[0m");
  EXPECT_EQ(r.status, viewer::kShown);
}

TEST(Telshow, FileThatCannotBeOpenedIsReportedInCapitals) {
  testsupport::TempDir dir;
  // A directory bearing a message name cannot be shown either, and is reported like a missing
  // file.
  dir.write("folder.msg/inside", "x");
  for (std::string name : {dir.file("missing.msg"), dir.file("folder.msg")}) {
    Shown r = run({name});
    // The whole path is upcased in the message, not just the file name.
    EXPECT_EQ(r.bytes, "\r\nFile not Found: " + platform::upcase(name) + "\r\n\x1b[0m");
    EXPECT_EQ(r.status, viewer::kNotShown) << name;
  }
}

}  // namespace
