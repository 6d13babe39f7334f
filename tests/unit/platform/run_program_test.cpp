// The frame of every main(): a failure's report and exit code, printed
// after the program's objects (the terminal) are gone.
#include "platform/run_program.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "platform/failure.hpp"
#include "platform/runtime_error.hpp"

namespace {

struct Outcome {
  int code;
  std::string err;
};

// argv[0] is "prog", which is the name a Failure without its own program name is reported under.
// Stderr is captured only while run_program runs.
Outcome run(const std::function<int(int, char**)>& body) {
  ::testing::internal::CaptureStderr();
  char name[] = "prog";
  char* argv[] = {name, nullptr};
  // run_program calls body and turns whatever it throws into a report on stderr and a returned
  // exit code.
  int code = platform::run_program(1, argv, body);
  return {code, ::testing::internal::GetCapturedStderr()};
}

TEST(RunProgram, ReportsTheFailureAndExitsWithItsCode) {
  struct Case {
    const char* what;
    std::function<int(int, char**)> body;
    int code;
    std::string err;
  };
  // An empty expected err alongside a nonzero code means the text is not checked. This is how the
  // RuntimeError(0) case only asserts that code 0 becomes EIO.
  const Case cases[] = {
      {"normal end", [](int, char**) { return 0; }, 0, ""},
      {"own exit code", [](int, char**) { return 3; }, 3, ""},
      {"file not found",
       [](int, char**) -> int { platform::throw_os_error(ENOENT, "KORAVEN.VND"); },
       2, "Runtime error 2: No such file or directory (KORAVEN.VND)\n"},
      {"disk full",
       [](int, char**) -> int { throw platform::RuntimeError(ENOSPC, "C:\\KORAVEN\\A.CAT"); },
       28, "Runtime error 28: No space left on device (C:\\KORAVEN\\A.CAT)\n"},
      {"own reason", [](int, char**) -> int { throw platform::RuntimeError(100, "X.DAT", "Disk read error"); },
       100, "Runtime error 100: Disk read error (X.DAT)\n"},
      {"code out of range becomes EIO",
       [](int, char**) -> int { throw platform::RuntimeError(0, "X"); }, EIO, ""},
      {"a failure, under the name the program was started under",
       [](int, char**) -> int { throw platform::Failure("TERM is not set", 1); }, 1, "prog: TERM is not set\n"},
      {"a failure under the program's own name",
       [](int, char**) -> int { throw platform::Failure("korvsales", "no report", 3); }, 3, "korvsales: no report\n"},
      {"a failure that ends with 0", [](int, char**) -> int { throw platform::Failure("no help file", 0); }, 0,
       "prog: no help file\n"},
      {"an internal error", [](int, char**) -> int { throw platform::InternalError("A.CAT holds the most"); }, 255,
       "Internal error: A.CAT holds the most\n"},
      {"other failures", [](int, char**) -> int { throw std::logic_error("broken"); }, 255,
       "Internal error: broken\n"},
      {"not even an exception", [](int, char**) -> int { throw 42; }, 255,
       "Internal error: unknown exception\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome o = run(c.body);
    EXPECT_EQ(o.code, c.code);
    // The output is checked when text is expected, or when the code is 0; in the latter case the
    // check proves nothing was printed.
    if (!c.err.empty() || c.code == 0) {
      EXPECT_EQ(o.err, c.err);
    }
  }
}

// The destructor prints as the body unwinds. Its line coming first shows the report is printed
// only after the body's objects are destroyed.
TEST(RunProgram, TheProgramsObjectsAreGoneBeforeTheReport) {
  struct Terminal {
    ~Terminal() { std::fputs("terminal restored\n", stderr); }
  };
  Outcome o = run([](int, char**) -> int {
    Terminal t;
    // throw_os_error does not return here, so the lambda declared to return int needs no return
    // statement.
    platform::throw_os_error(EACCES, "QTX.CTL");
  });
  EXPECT_EQ(o.code, EACCES);
  EXPECT_EQ(o.err, "terminal restored\nRuntime error 13: Permission denied (QTX.CTL)\n");
}

}  // namespace
