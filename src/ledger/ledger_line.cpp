#include "ledger/ledger_line.hpp"

#include <algorithm>
#include <charconv>

#include "platform/cp437.hpp"
#include "platform/cp437_from_utf8.hpp"
#include "platform/csv.hpp"
#include "platform/text.hpp"

namespace ledger {

namespace {

constexpr std::size_t kColumns = 5;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int number_at(std::string_view t, std::size_t at, std::size_t digits) {
  int value = 0;
  for (std::size_t i = 0; i < digits; ++i) value = value * 10 + (t[at + i] - '0');
  return value;
}

bool digits_where(std::string_view t, std::string_view pattern) {
  if (t.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (pattern[i] == '9' ? !is_digit(t[i]) : t[i] != pattern[i]) return false;
  return true;
}

bool is_day(std::string_view t) {
  if (!digits_where(t, "9999-99-99")) return false;
  const int year = number_at(t, 0, 4), month = number_at(t, 5, 2), day = number_at(t, 8, 2);
  static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return year > 0 && !(month == 2 && day == 29 && !leap);
}

bool is_time(std::string_view t) {
  return digits_where(t, "99:99:99") && number_at(t, 0, 2) < 24 && number_at(t, 3, 2) < 60 &&
         number_at(t, 6, 2) < 60;
}

// Why a row is not a ledger line; "" when it is one (then `line` holds it).
std::string read_line(const std::vector<std::string_view>& cells, LedgerLine& line) {
  if (cells.size() != kColumns)
    return std::to_string(cells.size()) + (cells.size() == 1 ? " column" : " columns") + " where a ledger line has " +
           std::to_string(kColumns);
  if (!is_table_file_name(cells[0])) return "table is not the file name of a table";
  if (!is_run_time(cells[1])) return "run is not a date (YYYY-MM-DD) or a date and time (YYYY-MM-DD HH:MM:SS)";
  std::optional<std::string> merchant = platform::utf8_to_cp437(cells[2]);
  if (!merchant) return "merchant_id: " + platform::why_not_cp437(cells[2]);
  // A zero byte is written as the blank the code page shows for it.
  std::replace(merchant->begin(), merchant->end(), '\0', ' ');
  if (merchant->size() > platform::kMaxText) return "merchant_id is longer than a field can be";
  std::uint64_t count = 0;
  const std::string_view n = cells[3];
  auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), count);
  if (n.empty() || ec != std::errc() || end != n.data() + n.size()) return "transactions is not a whole number";
  const std::optional<Cents> total = amount_in_cents(cells[4]);
  if (!total) return "total is not an amount";
  line = LedgerLine{std::string(cells[0]), std::string(cells[1]), *merchant, count, *total};
  return {};
}

// The header row, also as a spreadsheet saves it (every cell quoted).
bool is_header(const std::vector<std::string_view>& cells) {
  std::string joined;
  for (std::size_t i = 0; i < cells.size(); ++i) (joined += i == 0 ? "" : ",") += cells[i];
  return joined == kLedgerHeader;
}

}  // namespace

bool is_run_time(std::string_view text) {
  if (text.size() == 10) return is_day(text);
  return text.size() == 19 && text[10] == ' ' && is_day(text.substr(0, 10)) && is_time(text.substr(11));
}

bool is_table_file_name(std::string_view name) {
  if (name.size() < 5 || name.size() > 12) return false;
  if (!platform::equal_nocase(name.substr(name.size() - 4), ".dbf")) return false;
  // Printable ASCII as DOS names go, and no path: a name is shown to the
  // sysop and joined to the DBF folder.
  for (char c : name.substr(0, name.size() - 4))
    if (c == '/' || c == '\\' || c == '.' || c == ':' || c <= ' ' || c >= '\x7F') return false;
  return true;
}

std::string ledger_row(const LedgerLine& line) {
  std::string row;
  platform::append_csv_row(row, {line.table, line.run, platform::cp437_to_utf8(line.merchant_id),
                                 std::to_string(line.transactions), format_cents(line.total)});
  return row;
}

std::string ledger_text(const std::vector<LedgerLine>& lines) {
  std::string text = std::string(kLedgerHeader) + "\r\n";
  for (const LedgerLine& l : lines) text += ledger_row(l);
  return text;
}

LedgerText parse_ledger(std::string_view text) {
  LedgerText out;
  // Line by line: no cell of a ledger line holds a line break, so a line a
  // hand or a crash spoiled costs that line only, never the ones after it.
  std::size_t number = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(at, end - at);
    at = end + 1;
    ++number;
    if (number == 1 && raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);  // a spreadsheet's byte-order mark
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (raw.find_first_not_of(" \t") == std::string_view::npos) continue;
    platform::CsvReader reader(raw);
    platform::CsvReader::Row row;
    LedgerLine line;
    if (!reader.next(row)) {
      out.damaged.push_back({number, "not CSV: " + (reader.fault() ? reader.fault()->reason : std::string("empty"))});
    } else if (number == 1 && is_header(row.cells)) {
      continue;
    } else if (std::string why = read_line(row.cells, line); !why.empty()) {
      out.damaged.push_back({number, std::move(why)});
    } else {
      out.lines.push_back(std::move(line));
    }
  }
  return out;
}

}  // namespace ledger
