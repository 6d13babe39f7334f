// The product list at the formats' limit (32767 products, 20 MB), held
// against BM_CopyFile/20184472 (a plain copy of the same bytes): reading the
// file and building every line, opening the list (build and first screen),
// and single keystrokes in the open list.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "catalogue/product_file.hpp"
#include "editor/editor_state.hpp"
#include "editor/list_look.hpp"
#include "screens/product_list.hpp"
#include "tui/keys.hpp"
#include "tui/script_terminal.hpp"

namespace {

namespace keys = tui::keys;

// `count` products with descriptions and prices of every length; only the
// last description starts with a Z, so a typed z searches the whole list.
void write_catalogue(const std::string& name, std::size_t count) {
  std::string bytes;
  bytes.reserve(count * catalogue::kProductSize);
  for (std::size_t i = 0; i < count; ++i) {
    catalogue::Products p = catalogue::new_product(static_cast<std::int16_t>(i + 1));
    p.desc = "Product number " + std::to_string(i);
    p.desc.resize(i % 61, '.');
    if (i + 1 == count) p.desc = "Zebra crossing sign";
    p.price = static_cast<float>(i % 7 == 0 ? 1234567.5 : 12.5 + static_cast<double>(i));
    bytes += p.encode();
  }
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Catalogue {
  bench::ScratchDir dir;
  std::string name = dir.file("koraven.cat");
  explicit Catalogue(std::size_t count) { write_catalogue(name, count); }
};

void BM_ProductListBuild(benchmark::State& state) {
  Catalogue cat(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    storage::RecordFile file = catalogue::open_products(cat.name);
    screens::ProductListTexts texts = screens::product_list_texts(file);
    benchmark::DoNotOptimize(texts.lines.data());
    file.close();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ProductListBuild)->Arg(32767)->Unit(benchmark::kMillisecond);

// The list as Edit Products opens it, shown until the first screen is drawn
// and the first key (Esc) read.
void BM_ProductListOpen(benchmark::State& state) {
  Catalogue cat(static_cast<std::size_t>(state.range(0)));
  editor::EditorState st;
  for (auto _ : state) {
    tui::ScriptTerminal term;
    term.add(tui::key(keys::kEsc));
    tui::Ui ui(term);
    storage::RecordFile file = catalogue::open_products(cat.name);
    int position = screens::PickProduct(st, ui, file);
    benchmark::DoNotOptimize(position);
    file.close();
  }
}
BENCHMARK(BM_ProductListOpen)->Arg(32767)->Unit(benchmark::kMillisecond);

// `presses` keystrokes in one open list; the "per_key" counter is the time
// of one keystroke (opening the list is spread over all of them).
void keystrokes(benchmark::State& state, const std::vector<tui::Event>& cycle, int presses) {
  Catalogue cat(static_cast<std::size_t>(state.range(0)));
  editor::EditorState st;
  storage::RecordFile file = catalogue::open_products(cat.name);
  const std::vector<std::string> lines = screens::product_list_texts(file).lines;
  for (auto _ : state) {
    tui::ScriptTerminal term;
    for (int i = 0; i < presses; ++i) term.add(cycle[static_cast<std::size_t>(i) % cycle.size()]);
    term.add(tui::key(keys::kEsc));
    tui::Ui ui(term);
    int last = 0;
    int position = screens::pick_record(st, ui, editor::kProductList, lines, last);
    benchmark::DoNotOptimize(position);
  }
  state.counters["per_key"] = benchmark::Counter(static_cast<double>(state.iterations()) * presses,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ProductListKeyDown(benchmark::State& state) { keystrokes(state, {tui::key(keys::kDown)}, 20000); }
void BM_ProductListKeyPgDn(benchmark::State& state) { keystrokes(state, {tui::key(keys::kPgDn)}, 1900); }
// End, then Home, so each press moves the whole length of the list.
void BM_ProductListKeyEnd(benchmark::State& state) {
  keystrokes(state, {tui::key(keys::kEnd), tui::key(keys::kHome)}, 20000);
}
// Every z is a new search that runs once round the whole list.
void BM_ProductListKeyLetter(benchmark::State& state) { keystrokes(state, {tui::key('z')}, 200); }

BENCHMARK(BM_ProductListKeyDown)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductListKeyPgDn)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductListKeyEnd)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductListKeyLetter)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
