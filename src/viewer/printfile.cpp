#include "viewer/printfile.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>

#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text.hpp"
#include "viewer/shared_open.hpp"

namespace viewer {

namespace {

void sleep_retry_wait() { std::this_thread::sleep_for(std::chrono::milliseconds(kRetryWaitMs)); }

// The whole file, or nothing: a read that fails half-way shows no part of
// it. The bytes read, fewer than `size` when the file shrank meanwhile.
std::optional<std::size_t> read_whole(int fd, std::size_t size, char* buffer, const std::string& name) {
  try {
    std::size_t got = platform::read_full(fd, buffer, size, name);
    buffer[got] = '\0';
    return got;
  } catch (const platform::RuntimeError&) {
    return std::nullopt;
  }
}

}  // namespace

bool printfile(std::string_view given_name, CodePrinter& printer, Output& out, const PrintfileSeams& seams) {
  const std::string name = platform::upcase(given_name);
  out.write(kLineEnd);

  // Opened as given; a name that does not exist is looked for without regard
  // to letter case, for files copied from DOS in capitals.
  const std::string host = platform::host_path(given_name);
  int fd = -1;
  RetryOutcome opened = retry_while_denied([&] { return try_open_shared(host, fd); },
                                           seams.retry_wait ? seams.retry_wait : sleep_retry_wait);
  if (opened.opened && opened.denied >= kCollisionNotice) {
    out.write(kLineEnd);
    out.write("NOPEN COLLISION - File: " + name + " Count: " + std::to_string(opened.denied));
    out.write(kLineEnd);
  }
  if (!opened.opened && opened.denied == kMaxOpenAttempts) {
    out.write("\a");
    out.write(kLineEnd);
    out.write("NOPEN: ACCESS DENIED");
    out.write(kLineEnd);
    out.write("\a");
  }

  struct stat st {};
  if (opened.opened && ::fstat(fd, &st) != 0) {
    ::close(fd);
    opened.opened = false;
  }
  if (!opened.opened) {
    out.write("File not Found: " + name);
    out.write(kLineEnd);
    return false;
  }

  const auto length = static_cast<std::size_t>(st.st_size);
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[length + 1]);
  if (!buffer) {
    ::close(fd);
    out.write("\a");
    out.write(kLineEnd);
    out.write("PRINTFILE: Error allocating " + std::to_string(length + 1) + " bytes of memory for " + name + ".");
    out.write(kLineEnd);
    return false;
  }
  std::optional<std::size_t> read = read_whole(fd, length, buffer.get(), name);
  ::close(fd);
  if (!read) {
    out.write("File not Found: " + name);
    out.write(kLineEnd);
    return false;
  }
  printer.print(std::string_view(buffer.get(), *read));
  return true;
}

}  // namespace viewer
