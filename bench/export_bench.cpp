// The export of a big day: 100,000 transactions of about 300 bytes a line
// appended to a new table, beside a plain copy of a file as big as the table.
#include <fstream>
#include <sstream>
#include <string>

#include "bench_support.hpp"
#include "qtxexp/process_to.hpp"
#include "qtxexp/transaction_table.hpp"

namespace {

constexpr int kTransactions = 100000;
// Size of the table an export of kTransactions writes: its header, one fixed-length record per
// transaction, plus one byte.
constexpr std::size_t kTableBytes =
    qtxexp::transaction_header_length() + std::size_t{kTransactions} * qtxexp::transaction_record_length() + 1;

// A title line, then for each transaction one CRLF-ended line of quoted, comma-separated fields
// closed by a trailing comma, with fields varied by i.
std::string daily_txt(int transactions) {
  std::ostringstream d;
  d << "\"QTX daily transactions\"\r\n";
  for (int i = 0; i < transactions; ++i) {
    d << "\"XXXXX\",\"S01\",\"W" << i % 1000 << "\",\"T" << 1000000 + i << "\",\"12/24/24\",\"CHK\","
      << "\"Acme Widgets, Inc.\",\"Jonathan\",\"Doe-Smith\",\"\",\"\","
      << "\"1234 North Main St, Apt. " << i % 500 << "\",\"Springfield\",\"IL\",\"62704\","
      << "\"(217) 555-" << 1000 + i % 9000 << "\",\"Jonathan Doe-Smith\",\"12/23/24\",\"" << 1000 + i % 9000
      << "\",\"" << 10 + i % 990 << "." << 10 + i % 90 << "\",\"071000013\",\"0012345678" << i % 10 << "\","
      << "\"Order " << i << "\",\"D1234567\",\"123-45-6789\",\"OK\",\"Y\","
      << "\"4111111111111111\",\"SYSOP\",\r\n";
  }
  return d.str();
}

void write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

void BM_Export(benchmark::State& state) {
  bench::ScratchDir dir;
  const std::string daily = daily_txt(static_cast<int>(state.range(0)));
  const std::string templ = qtxexp::template_bytes();
  // Shared by all iterations, so whatever process_to writes to it accumulates across the run.
  std::ostringstream out;
  for (auto _ : state) {
    state.PauseTiming();
    // Both inputs are rewritten untimed before each export, so every run starts from the same
    // daily file and a fresh copy of the template table.
    write(dir.file("daily.txt"), daily);
    write(dir.file("CP1XXXXX.dbf"), templ);
    state.ResumeTiming();
    // The table is named by its base name, without the .dbf of the template file written above.
    qtxexp::process_to(dir.file("CP1XXXXX"), dir.file("daily.txt"), out);
  }
  state.counters["daily_txt_bytes"] = static_cast<double>(daily.size());
  // Throughput counts bytes of the daily file read, not bytes of the table written.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(daily.size()));
}

}  // namespace

BENCHMARK(BM_Export)->Arg(kTransactions)->Unit(benchmark::kMillisecond);
// The reference copy is sized to the table the export produces, not to the daily file.
BENCHMARK(BM_CopyFile)->Arg(kTableBytes)->Unit(benchmark::kMillisecond);
