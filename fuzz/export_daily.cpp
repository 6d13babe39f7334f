// links: korv_qtxexp
// Any bytes as daily.txt appended to a fresh transaction table: the run
// either stores every transaction and leaves a table whose header counts
// exactly the records in it, or stops and leaves the table as it was. And
// every byte of the day is accounted for: each line is stored whole (its
// values, quoted again, are its text), or set aside into daily.bad, or is
// the title, line ends and end marks (Ctrl-Z) alone.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "dbase/dbf_format.hpp"
#include "qtxexp/export_stopped.hpp"
#include "qtxexp/daily_reader.hpp"
#include "qtxexp/process_to.hpp"
#include "qtxexp/set_aside.hpp"
#include "qtxexp/transaction_table.hpp"

namespace {

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One folder for the whole process, removed when it ends.
struct Scratch {
  std::string dir =
      (std::filesystem::temp_directory_path() / ("korv_fuzz_daily_" + std::to_string(::getpid()))).string();
  Scratch() { std::filesystem::create_directories(dir); }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const std::string& scratch() {
  static const Scratch s;
  return s.dir;
}

bool only_line_ends_and_marks(std::string_view bytes) {
  return bytes.find_first_not_of("\r\n\x1A") == std::string_view::npos;
}

// A transaction line begins with its values, each quoted and followed by a
// comma (the 29th by the end of the line instead).
bool begins_with_values(std::string_view text, const qtxexp::LineFields& fields) {
  std::string quoted;
  for (std::string_view value : fields) {
    if (value.size() >= 255) return true;  // cut: the rest of it is not kept
    quoted += '"';
    quoted += value;
    quoted += "\",";
  }
  if (text.size() + 1 == quoted.size()) quoted.pop_back();
  return text.substr(0, quoted.size()) == quoted;
}

// What the lines of the day should give: the transactions to store, and
// daily.bad. Ends the process on a byte that would vanish.
struct Expected {
  std::uint32_t transactions = 0, set_aside = 0;
  std::string bad;
};

Expected read_lines(const std::string& daily, const std::string& input) {
  qtxexp::DailyReader reader(daily);
  qtxexp::DailyLine line;
  qtxexp::LineFields fields;
  Expected e;
  std::string all;
  while (reader.next(line)) {
    all += line.bytes;
    const qtxexp::LineKind kind = qtxexp::classify_line(line, fields);
    const auto at = static_cast<std::size_t>(line.text.data() - line.bytes.data());
    if (!only_line_ends_and_marks(line.bytes.substr(0, at)) ||
        !only_line_ends_and_marks(line.bytes.substr(at + line.text.size())) ||
        line.text.find_first_of("\r\n") != std::string_view::npos)
      std::abort();
    if (kind == qtxexp::LineKind::Skipped && line.number != 1 && !line.text.empty()) std::abort();
    if (kind == qtxexp::LineKind::Transaction) {
      if (!begins_with_values(line.text, fields)) std::abort();
      ++e.transactions;
    }
    if (qtxexp::is_set_aside(kind)) {
      ++e.set_aside;
      e.bad += line.text;
      e.bad += line.line_end.empty() ? std::string_view("\r\n") : line.line_end;
    }
  }
  reader.close();
  if (all != input) std::abort();
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& dir = scratch();
  std::ofstream(dir + "/daily.txt", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::ofstream(dir + "/T.dbf", std::ios::binary) << qtxexp::template_bytes();

  const std::string input(reinterpret_cast<const char*>(data), size);
  const Expected expected = read_lines(dir + "/daily.txt", input);

  std::ostringstream out;
  qtxexp::Processed done;
  try {
    done = qtxexp::process_to(dir + "/T", dir + "/daily.txt", out);
  } catch (const qtxexp::ExportStopped&) {
    std::abort();  // a sound table and a readable daily.txt never stop the run
  }
  if (done.records != expected.transactions || done.set_aside != expected.set_aside) std::abort();
  std::string table = read_all(dir + "/T.dbf");
  dbase::Header h = dbase::decode_header(table, table.size(), "T.DBF");
  if (h.record_count != done.records) std::abort();
  std::size_t expected_size = h.header_length + std::size_t{done.records} * h.record_length + 1;
  if (table.size() != expected_size) std::abort();

  std::filesystem::remove(dir + "/daily.bad");
  if (qtxexp::set_aside_lines(dir + "/daily.txt", dir + "/daily.bad", 0) != expected.set_aside) std::abort();
  if (read_all(dir + "/daily.bad") != expected.bad) std::abort();
  return 0;
}
