// Times what a sysop waits for when he starts the editor: from the start of
// korv_ed in a pseudo-terminal to its first drawn screen (the title screen),
// over several runs. Prints the median, the fastest and the slowest run, and
// writes them to JSON_FILE, when given, in the shape of hyperfine's export
// (in seconds), for bench/programs.sh.
//
//   korv_startup_time ROOT VENDOR RUNS [JSON_FILE]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/programs.hpp"
#include "support/pty_session.hpp"

namespace {

constexpr const char* kTitleScreen = "K O R A V E N";

double one_start(const std::string& root, const std::string& vendor) {
  testsupport::PtyOptions options;
  options.args = {vendor};
  options.env = {{"KORAVEN", root}};
  const auto start = std::chrono::steady_clock::now();
  testsupport::PtySession editor(testsupport::built_program("korv_ed"), options);
  if (!editor.wait_for_text(kTitleScreen)) {
    std::fprintf(stderr, "korv_startup_time: no title screen:%s", editor.dump().c_str());
    std::exit(1);
  }
  const std::chrono::duration<double, std::milli> waited = std::chrono::steady_clock::now() - start;
  // Past the title screen to the menu, and out: the next run finds the
  // data root free.
  editor.press(testsupport::Key::Enter);
  if (!editor.wait_for_text("Alt+X-Quit")) std::exit(1);
  editor.alt('x');
  if (editor.wait_exit() != 0) {
    std::fprintf(stderr, "korv_startup_time: the editor did not end cleanly:%s", editor.dump().c_str());
    std::exit(1);
  }
  return waited.count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5 || std::atoi(argv[3]) < 1) {
    std::fputs("usage: korv_startup_time ROOT VENDOR RUNS [JSON_FILE]\n", stderr);
    return 2;
  }
  one_start(argv[1], argv[2]);  // warm-up: the program and the root in the page cache
  std::vector<double> times;
  for (int i = std::atoi(argv[3]); i > 0; --i) times.push_back(one_start(argv[1], argv[2]));
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  std::printf("korv_ed start to the first screen, %zu runs: median %.1f ms, fastest %.1f ms, slowest %.1f ms\n",
              times.size(), median, times.front(), times.back());
  if (argc == 5) {
    FILE* json = std::fopen(argv[4], "w");
    if (json == nullptr) return 1;
    std::fprintf(json, "{\"results\": [{\"command\": \"korv_ed\", \"median\": %.6f, \"min\": %.6f, \"max\": %.6f}]}\n",
                 median / 1000, times.front() / 1000, times.back() / 1000);
    if (std::fclose(json) != 0) return 1;
  }
  return 0;
}
