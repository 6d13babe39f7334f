/*
 * Helpers that build a day's input for qtxexp and check what it exports. `line` and `daily_of`
 * write quoted transaction lines, each value followed by a comma. `transaction_lines` and
 * `template_bytes` read host files, and `snapshot` records the data root for before-and-after
 * comparison. `check_tables` hands the DBF folder to a Python script built on dbfread.
 * `check_ledger` compares the per-table counts in sales.csv with each table's header record count.
 */
#include "export_files.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "dbase/record_reader.hpp"
#include "ledger/ledger_line.hpp"
#include "platform/text.hpp"
#include "qtxexp/transaction_table.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/snapshot.hpp"

namespace qtxtest {

// `values` is taken by copy so it can be resized: missing fields become empty strings and extra
// ones are dropped. Every value, the last included, is quoted and followed by a comma, so {"A",
// "B"} gives "A","B","",…,"", then `ending`.
std::string line(std::vector<std::string> values, const std::string& ending) {
  values.resize(qtxexp::kLineFields);
  std::string out;
  for (const std::string& v : values) out += "\"" + v + "\",";
  return out + ending;
}

// The title line, then one line per transaction with MER_ID XXXXX, SUB_ID S<i> and date 12/24/24.
// daily_of(2, 3) writes S3 and S4, and daily_of(0) writes only the title.
std::string daily_of(int transactions, int first) {
  std::string d = "\"QTX daily transactions\"\r\n";
  for (int i = first; i < first + transactions; ++i) d += line({"XXXXX", "S" + std::to_string(i), "", "T", "12/24/24"});
  return d;
}

int transaction_lines(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  int lines = 0;
  // Only LF bytes are counted, and one is taken off for the title line: "H\r\nA\r\nB\r\n" holds
  // three LFs and gives 2.
  for (std::istreambuf_iterator<char> c(in), end; c != end; ++c) lines += *c == '\n';
  return lines > 0 ? lines - 1 : 0;
}

std::string template_bytes() {
  std::ifstream in(testsupport::source_file("data/qtxtem.dbf"), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> snapshot(const std::string& root) {
  // The lock file is excluded so that comparisons of the root before and after a run are not upset
  // by it.
  return testsupport::snapshot(root, {"QTX/qtxexp.lck"});
}

std::string check_tables(const std::string& dbf_dir, int transactions) {
  // For each table, bytes 4-11 of the header give the record count, the header length and the
  // record length. The file size must equal their sum plus one end-mark byte. For example, a
  // 97-byte header with 2 records of 100 bytes must make 298 bytes.
  static const char* const kScript = R"(
import collections, dbfread, glob, os, struct, sys
folder, wanted = sys.argv[1], int(sys.argv[2])
seen = collections.Counter()
for path in sorted(glob.glob(os.path.join(folder, '*'))):
    name = os.path.basename(path)
    try:
        rows = list(dbfread.DBF(path, char_decode_errors='strict'))
    except Exception as e:
        print(name, 'refused:', type(e).__name__, e)
        continue
    with open(path, 'rb') as f:
        head = f.read(12)
        f.seek(0, 2)
        size = f.tell()
    count, header_length, record_length = struct.unpack('<IHH', head[4:12])
    if len(rows) != count:
        print(name, 'holds', len(rows), 'records, its header counts', count)
    if size != header_length + count * record_length + 1:
        print(name, 'is', size, 'bytes, not', header_length + count * record_length + 1)
    seen.update(r['SUB_ID'] for r in rows)
missing = sum(1 for i in range(1, wanted + 1) if seen['S%d' % i] == 0)
doubled = sum(1 for k, n in seen.items() if n > 1)
print('rows=%d missing=%d doubled=%d' % (sum(seen.values()), missing, doubled))
)";
  // The script reaches Python through the environment. The shell expands "$KORV_CHECK" inside
  // double quotes as a single argument, so the script's quotes and newlines need no escaping. The
  // setenv below must run before run_shell starts the shell.
  std::string command = "/usr/bin/python3 -c \"$KORV_CHECK\" '" + dbf_dir + "' " + std::to_string(transactions) + " 2>&1";
  ::setenv("KORV_CHECK", kScript, 1);
  return testsupport::run_shell(command).output;
}

std::string check_ledger(const std::string& root, const std::string& dbf_dir) {
  namespace fs = std::filesystem;
  std::ifstream in(root + "/sales.csv", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const ledger::LedgerText read = ledger::parse_ledger(text);
  std::string faults;
  for (const ledger::DamagedLine& d : read.damaged)
    faults += "sales.csv line " + std::to_string(d.line) + ": " + d.reason + "\n";
  std::map<std::string, std::uint64_t> counted;
  // Ledger lines are summed under the upper-cased table name, so lines naming cp1xxxxx.dbf and
  // CP1XXXXX.DBF count toward one table.
  for (const ledger::LedgerLine& l : read.lines) counted[platform::upcase(l.table)] += l.transactions;
  for (const auto& e : fs::directory_iterator(dbf_dir)) {
    const std::string name = e.path().filename().string();
    const dbase::RecordReader table(e.path().string());
    // operator[] gives 0 for a table the ledger never names, so a file with records but no ledger
    // lines is reported. The entry is erased after the comparison so it is not reported again
    // below.
    const std::uint64_t in_ledger = counted[platform::upcase(name)];
    if (in_ledger != table.header().record_count)
      faults += name + ": " + std::to_string(table.header().record_count) + " records, the ledger counts " +
                std::to_string(in_ledger) + "\n";
    counted.erase(platform::upcase(name));
  }
  // Whatever is left names a table the ledger counts but which has no file in dbf_dir.
  for (const auto& [table, n] : counted) faults += "the ledger counts " + std::to_string(n) + " in " + table + ", which is not there\n";
  return faults;
}

}  // namespace qtxtest
