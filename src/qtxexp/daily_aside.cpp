#include "qtxexp/daily_aside.hpp"

#include <cerrno>
#include <cstdlib>
#include <thread>

#include "qtxexp/export_stopped.hpp"
#include "qtxexp/stop_signals.hpp"
#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/open_elsewhere.hpp"
#include "platform/rename_no_replace.hpp"
#include "platform/runtime_error.hpp"

namespace qtxexp {

namespace {

constexpr int kDefaultWaitSeconds = 60;

std::string parent_of(const std::string& host) {
  std::size_t slash = host.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host.substr(0, slash);
}

}  // namespace

std::chrono::milliseconds wait_limit() {
  const char* text = std::getenv("KORV_LOCK_WAIT");
  if (text != nullptr && *text != '\0') {
    char* end = nullptr;
    double seconds = std::strtod(text, &end);
    if (*end == '\0' && seconds >= 0 && seconds < 86400)
      return std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  }
  return std::chrono::seconds(kDefaultWaitSeconds);
}

void take_aside(const std::string& daily, const std::string& aside) {
  const std::string to = platform::host_path(aside);
  platform::rename_host(platform::host_path(daily), to, daily);
  platform::sync_dir(parent_of(to), daily);
}

bool put_back(const std::string& aside, const std::string& daily) {
  const std::string to = platform::host_path(daily);
  if (platform::rename_no_replace(platform::host_path(aside), to) != 0) return false;
  platform::sync_dir(parent_of(to), daily);
  return true;
}

void wait_for_writers(int fd, const std::string& name) {
  using Clock = std::chrono::steady_clock;
  const auto limit = wait_limit();
  const auto give_up = Clock::now() + limit;
  auto pause = std::chrono::microseconds(500);
  for (;;) {
    const platform::OpenElsewhere held = platform::open_elsewhere(fd);
    if (!held.open) return;
    throw_if_stop_requested();
    if (Clock::now() >= give_up) {
      const std::string who = held.pid != 0 ? "process " + std::to_string(held.pid) : "another process";
      throw ExportStopped(name + " is still held open by " + who + " after " + std::to_string(limit.count() / 1000) +
                              " seconds (KORV_LOCK_WAIT); its last transactions may not be written yet",
                          EAGAIN);
    }
    std::this_thread::sleep_for(pause);
    pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(50));
  }
}

}  // namespace qtxexp
