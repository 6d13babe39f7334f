#include "viewer/printfile.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "platform/dos_path.hpp"
#include "platform/text.hpp"
#include "platform/unique_fd.hpp"
#include "viewer/shared_open.hpp"

namespace viewer {

namespace {

void sleep_retry_wait() { std::this_thread::sleep_for(std::chrono::milliseconds(kRetryWaitMs)); }

// Reads an open file to its end and prints it piece by piece as it comes,
// through one buffer of a fixed size whatever the file's: a big message
// costs no memory and no time for a buffer of its own. False when the first
// read fails (nothing was shown).
bool stream_out(int fd, CodePrinter& printer) {
  constexpr std::size_t kPiece = std::size_t{1} << 17;
  std::unique_ptr<char[]> piece(new char[kPiece]);
  bool any = false;
  for (;;) {
    ssize_t n = ::read(fd, piece.get(), kPiece);
    if (n < 0 && errno == EINTR) continue;
    // A later read error ends the text as its end would.
    if (n < 0) break;
    any = true;
    if (n == 0) break;
    if (!printer.print_part(std::string_view(piece.get(), static_cast<std::size_t>(n)))) break;
  }
  printer.end_of_text();
  return any;
}

extern "C" void wake_up(int) {}

// Opens a FIFO for reading, waiting up to `wait_ms` for a writer. A timer
// interrupts the blocking open; it repeats, so that a tick that comes just
// before the open starts to wait is followed by another. No descriptor,
// with errno ETIMEDOUT, when no writer came.
platform::UniqueFd open_fifo(const std::string& host, int wait_ms) {
  struct sigaction tick {}, old_tick {};
  tick.sa_handler = wake_up;
  sigemptyset(&tick.sa_mask);
  tick.sa_flags = 0;  // no restart: the open must return
  ::sigaction(SIGALRM, &tick, &old_tick);
  itimerval every{{0, 100000}, {0, 100000}}, off{}, old_timer{};
  ::setitimer(ITIMER_REAL, &every, &old_timer);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  int fd = -1, err = 0;
  for (;;) {
    fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    err = errno;
    if (fd >= 0 || err != EINTR) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      err = ETIMEDOUT;
      break;
    }
  }
  ::setitimer(ITIMER_REAL, &off, nullptr);
  ::sigaction(SIGALRM, &old_tick, nullptr);
  errno = err;
  return platform::UniqueFd(fd);
}

// A pipe, a FIFO or a device: printed as it is read, to its end.
bool print_stream(const std::string& name, const std::string& host, CodePrinter& printer, Output& out,
                  const PrintfileSeams& seams) {
  const platform::UniqueFd fd = open_fifo(host, seams.writer_wait_ms);
  if (!fd.valid()) {
    if (errno == ETIMEDOUT)
      out.write("No one writes to " + name + " (waited " + std::to_string(seams.writer_wait_ms / 1000) +
                " seconds)");
    else
      out.write("File not Found: " + name);
    out.write(kLineEnd);
    return false;
  }
  stream_out(fd.get(), printer);
  return true;
}

}  // namespace

bool printfile(std::string_view given_name, CodePrinter& printer, Output& out, const PrintfileSeams& seams) {
  const std::string name = platform::upcase(given_name);
  out.write(kLineEnd);

  if (given_name == kStandardInput) {
    if (stream_out(STDIN_FILENO, printer)) return true;
    out.write("File not Found: " + name);
    out.write(kLineEnd);
    return false;
  }

  // Opened as given; a name that does not exist is looked for without regard
  // to letter case, for files copied from DOS in capitals.
  const std::string host = platform::host_path(given_name);
  struct stat named {};
  if (::stat(host.c_str(), &named) == 0 && !S_ISREG(named.st_mode) && !S_ISDIR(named.st_mode))
    return print_stream(name, host, printer, out, seams);

  platform::UniqueFd fd;
  RetryOutcome opened = retry_while_denied(
      [&] {
        SharedOpen attempt = try_open_shared(host);
        fd = std::move(attempt.fd);
        return attempt.attempt;
      },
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

  if (!opened.opened) {
    out.write("File not Found: " + name);
    out.write(kLineEnd);
    return false;
  }

  bool shown = stream_out(fd.get(), printer);
  fd.reset();  // the lock goes as soon as the text is read
  if (!shown) {
    out.write("File not Found: " + name);
    out.write(kLineEnd);
  }
  return shown;
}

}  // namespace viewer
