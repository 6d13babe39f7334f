// links: korv_qtxexp
// Any bytes as the lines of a run journal: the parser either refuses them or
// gives an entry that it writes back as lines it reads again as the same
// entry, and whose table bytes fit the table size it notes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ctlfiles/export_settings.hpp"
#include "qtxexp/run_journal.hpp"
#include "qtxexp/table_name.hpp"

namespace {

// The lines as the text reader splits them: CR LF or LF ends a line.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

bool same(const qtxexp::JournalEntry& a, const qtxexp::JournalEntry& b) {
  return a.phase == b.phase && a.table == b.table && a.made_for_run == b.made_for_run && a.size == b.size &&
         a.prefix == b.prefix && a.tail == b.tail && a.set_aside == b.set_aside &&
         a.set_aside_from == b.set_aside_from && a.sequence.has_value() == b.sequence.has_value() &&
         (!a.sequence || (a.sequence->number == b.sequence->number && a.sequence->date == b.sequence->date));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<qtxexp::JournalEntry> e = qtxexp::parse_run_journal(lines_of(text));
  if (!e) return 0;
  if (!e->made_for_run && (e->tail.size() > e->size || e->prefix.size() > e->size)) std::abort();
  std::optional<qtxexp::JournalEntry> again = qtxexp::parse_run_journal(qtxexp::run_journal_lines(*e));
  if (!again || !same(*e, *again)) std::abort();
  // The name check takes whatever the journal names.
  const ctlfiles::ExportSettings settings{"XXXXX", "QTX\\", "DBFILES\\"};
  if (qtxexp::is_table_of(settings, e->table) &&
      (e->table.find("..") != std::string::npos || e->table.find('/') != std::string::npos))
    std::abort();
  return 0;
}
