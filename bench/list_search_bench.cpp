// Ctrl+F in the largest list the editor builds (32767 products), with no
// match, so every search reads the whole list. Held against BM_CopyFile of
// the same bytes (the lines alone: 32767 x 71; with the extended
// descriptions and user mods that Ctrl+E reads as well: 32767 x 418):
//  - FirstKey: the first typed character, which folds the texts once;
//  - NextKey: each further character, one pass over the folded texts;
//  - PickList: the keys as the sysop types them in the open list, screen
//    drawn after each ("per_key").
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "screens/product_list.hpp"
#include "tui/keys.hpp"
#include "tui/pick_list.hpp"
#include "tui/script_terminal.hpp"
#include "tui/text_search.hpp"

namespace {

constexpr int kProducts = 32767;

// Lines as the product list shows them (70 characters), and full extended
// descriptions: five lines of 60 characters and a user mods line of 40, each
// ended by a zero, as the list keeps them. The index adds a zero after each.
constexpr std::int64_t kLineBytes = 70 + 1;
constexpr std::int64_t kEntryBytes = kLineBytes + 5 * 61 + 41 + 1;

struct Texts {
  std::vector<std::string> lines;
  std::vector<std::string> more;
};

const Texts& texts() {
  static const Texts t = [] {
    Texts out;
    for (int i = 0; i < kProducts; ++i) {
      char desc[64];
      std::snprintf(desc, sizeof desc, "Modem cable %05d, shielded, for 2400 baud", i);
      out.lines.push_back(screens::product_pick_line(desc, 12.5F + static_cast<float>(i)));
      std::string more;
      for (int n = 0; n < 5; ++n) {
        char note[64];
        std::snprintf(note, sizeof note, "Line %d of product %05d: a detailed description", n, i);
        std::string line = note;
        line.resize(60, '.');
        more += line + '\0';
      }
      std::string usermods = "USER MODS FOR PRODUCT " + std::to_string(i);
      usermods.resize(40, ' ');
      more += usermods + '\0';
      out.more.push_back(std::move(more));
    }
    return out;
  }();
  return t;
}

const std::vector<std::string>* more_if(bool with_more) { return with_more ? &texts().more : nullptr; }

void BM_ListSearchFirstKey(benchmark::State& state) {
  const bool with_more = state.range(0) != 0;
  for (auto _ : state) {
    tui::TextSearchIndex index(texts().lines, more_if(with_more));
    int e = index.find("z", 1);
    if (e != 0) state.SkipWithError("found what no line holds");
    benchmark::DoNotOptimize(e);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kProducts *
                          (with_more ? kEntryBytes : kLineBytes));
}
BENCHMARK(BM_ListSearchFirstKey)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ListSearchNextKey(benchmark::State& state) {
  const bool with_more = state.range(0) != 0;
  const tui::TextSearchIndex index(texts().lines, more_if(with_more));
  // Texts typed a letter at a time that nothing holds; the longer ones
  // share their start with many lines ("modem cable 0...").
  const std::vector<std::string> typed = {"z", "mz", "modez", "modem cable 9", "modem cable 40000"};
  std::size_t i = 0;
  for (auto _ : state) {
    int e = index.find(typed[i++ % typed.size()], 1);
    if (e != 0) state.SkipWithError("found what no line holds");
    benchmark::DoNotOptimize(e);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kProducts *
                          (with_more ? kEntryBytes : kLineBytes));
}
BENCHMARK(BM_ListSearchNextKey)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Ctrl+F (or Ctrl+E) and 20 characters that match nothing, in the open list.
void BM_ListSearchPickList(benchmark::State& state) {
  const bool with_more = state.range(0) != 0;
  constexpr int kTyped = 20;
  tui::PickListOptions options;
  options.window = {.x1 = 4, .y1 = 3, .x2 = 76, .y2 = 21};
  options.column_width = 71;
  options.more_text = &texts().more;
  for (auto _ : state) {
    tui::ScriptTerminal term;
    term.add(tui::key(with_more ? tui::keys::kCtrlE : tui::keys::kCtrlF));
    term.add(tui::type("qqqqqqqqqqqqqqqqqqqq"));
    term.add({tui::key(tui::keys::kEsc), tui::key(tui::keys::kEsc)});
    tui::Ui ui(term);
    tui::PickResult r = tui::run_pick_list(ui, options, texts().lines);
    if (r.entry != 1) state.SkipWithError("the highlight moved");
  }
  state.counters["per_key"] = benchmark::Counter(static_cast<double>(state.iterations()) * (kTyped + 3),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ListSearchPickList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The physical reference: a copy of the same bytes.
BENCHMARK(BM_CopyFile)->Arg(kProducts * kLineBytes)->Arg(kProducts * kEntryBytes)->Unit(benchmark::kMillisecond);

}  // namespace
