// links: korv_ledger
// Any bytes as a sales ledger: every line is a ledger line or a damaged one
// named by a line number within the text, and the ledger lines, written out
// again, read back as the same lines with nothing damaged: what qtxexp
// appends, korvsales counts unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ledger/ledger_line.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ledger::LedgerText read = ledger::parse_ledger(text);
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  for (const ledger::DamagedLine& d : read.damaged)
    if (d.line < 1 || d.line > lines || d.reason.empty()) std::abort();
  const ledger::LedgerText again = ledger::parse_ledger(ledger::ledger_text(read.lines));
  if (!again.damaged.empty() || again.lines.size() != read.lines.size()) std::abort();
  for (std::size_t i = 0; i < again.lines.size(); ++i) {
    const ledger::LedgerLine &a = read.lines[i], &b = again.lines[i];
    if (a.table != b.table || a.run != b.run || a.merchant_id != b.merchant_id || a.transactions != b.transactions ||
        a.total != b.total)
      std::abort();
  }
  return 0;
}
