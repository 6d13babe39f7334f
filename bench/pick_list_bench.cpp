// The pick list on the largest list the editor builds (32767 entries): how
// long it takes to open it at its last entry, page through it and close it,
// and how long a typed letter takes when the only match is the last entry.
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "tui/keys.hpp"
#include "tui/pick_list.hpp"
#include "tui/script_terminal.hpp"

namespace {

constexpr int kEntries = 32767;

std::vector<std::string> product_lines(int n) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "Product number %05d%-42s%8s", i, "", "12.50");
    lines.emplace_back(buf);
  }
  lines.back() = "Zebra crossing sign";
  return lines;
}

tui::PickListOptions product_list(int start) {
  tui::PickListOptions options;
  options.window = {.x1 = 4, .y1 = 3, .x2 = 76, .y2 = 21, .title = " Select a Product "};
  options.column_width = 71;
  options.ends_on_insert = true;
  options.start = start;
  return options;
}

void BM_PickListOpenPageClose(benchmark::State& state) {
  const auto lines = product_lines(kEntries);
  const int pages = static_cast<int>(state.range(0));
  for (auto _ : state) {
    tui::ScriptTerminal term;
    for (int i = 0; i < pages; ++i) term.add(tui::key(tui::keys::kPgUp));
    term.add(tui::key(tui::keys::kHome));
    term.add(tui::key(tui::keys::kEnd));
    term.add(tui::key(tui::keys::kEsc));
    tui::Ui ui(term);
    tui::PickResult r = tui::run_pick_list(ui, product_list(kEntries), lines);
    benchmark::DoNotOptimize(r);
  }
  // Each event is one redraw of the list.
  state.SetItemsProcessed(state.iterations() * (pages + 4));
}
BENCHMARK(BM_PickListOpenPageClose)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_PickListTypedSearchWholeList(benchmark::State& state) {
  const auto lines = product_lines(kEntries);
  for (auto _ : state) {
    tui::ScriptTerminal term;
    term.add(tui::key('z'));
    term.add(tui::key(tui::keys::kEnter));
    tui::Ui ui(term);
    tui::PickResult r = tui::run_pick_list(ui, product_list(1), lines);
    if (r.entry != kEntries) state.SkipWithError("typed search missed the last entry");
  }
}
BENCHMARK(BM_PickListTypedSearchWholeList)->Unit(benchmark::kMicrosecond);

}  // namespace
