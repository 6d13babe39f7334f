#include "korvcat/tables.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <span>

#include "platform/csv.hpp"
#include "platform/cp437.hpp"
#include "platform/cp437_from_utf8.hpp"

namespace korvcat {

using platform::append_csv_cell;

namespace {

using catalogue::FieldKind;

// One column per field, in record order, as the descriptor names it; a
// real takes the shape the forms show.
std::vector<Column> columns_of(std::span<const catalogue::FieldLayout> fields) {
  std::vector<Column> out;
  for (const catalogue::FieldLayout& f : fields) {
    Column c{f.name, f.kind, f.offset, f.size, 0, 0};
    if (f.kind == FieldKind::Single) {
      c.whole = f.shape.whole;
      c.decimals = f.shape.decimals;
    }
    out.push_back(c);
  }
  return out;
}

void append_hex(std::string& out, std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
}

// Hexadecimal cells start with an x: a spreadsheet then keeps them as text.
// Without it, 00000000 comes back as 0 and 1E05 as 100000.
constexpr char kHexMark = 'x';

// The `size` bytes a hexadecimal cell stands for: with its x, all its
// digits; without (an older export, or a spreadsheet that made a number of
// it), the leading zeros may be missing.
std::optional<std::string> bytes_of_hex(std::string_view cell, std::size_t size) {
  std::string hex;
  if (!cell.empty() && (cell.front() == kHexMark || cell.front() == 'X')) {
    hex = cell.substr(1);
  } else {
    if (cell.empty() || cell.size() > 2 * size) return std::nullopt;
    hex.assign(2 * size - cell.size(), '0');
    hex += cell;
  }
  if (hex.size() != 2 * size) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    const auto r = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    if (r.ec != std::errc() || r.ptr != hex.data() + i + 2) return std::nullopt;
    out += static_cast<char>(value);
  }
  return out;
}

// A float times 10^decimals (decimals <= 3) is exact in a double: 24 bits
// of mantissa times at most 10 bits. Rounded to the nearest whole number,
// ties to even, it gives the same digits as the general conversion below,
// which costs ten times as much and runs for every real of every record.
bool append_real_exactly(std::string& out, float value, int decimals) {
  constexpr std::array<double, 4> kScale = {1, 10, 100, 1000};
  if (decimals < 0 || decimals > 3 || !std::isfinite(value)) return false;
  const double scaled = std::nearbyint(std::fabs(static_cast<double>(value)) * kScale[static_cast<std::size_t>(decimals)]);
  if (scaled >= 1e15) return false;
  auto units = static_cast<std::uint64_t>(scaled);
  // Written backwards from the end: the units, the point, the whole part.
  std::array<char, 24> buf{};
  std::size_t start = buf.size();
  for (int d = 0; d < decimals; ++d) {
    buf[--start] = static_cast<char>('0' + units % 10);
    units /= 10;
  }
  if (decimals > 0) buf[--start] = '.';
  do {
    buf[--start] = static_cast<char>('0' + units % 10);
    units /= 10;
  } while (units > 0);
  if (std::signbit(value)) buf[--start] = '-';
  out.append(buf.data() + start, buf.size() - start);
  return true;
}

void append_real(std::string& out, float value, int decimals) {
  if (append_real_exactly(out, value, decimals)) return;
  std::array<char, 64> buf{};
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<double>(value),
                               std::chars_format::fixed, decimals);
  if (r.ec == std::errc()) {
    out.append(buf.data(), r.ptr);
  } else {  // wider than the buffer: only a stored value nobody typed
    std::snprintf(buf.data(), buf.size(), "%.*e", decimals, static_cast<double>(value));
    out += buf.data();
  }
}

std::string shown_real(float value, int decimals) {
  std::string out;
  append_real(out, value, decimals);
  return out;
}

// A plain decimal number: sign, digits, at most one point.
std::optional<double> parse_decimal(std::string_view text, int& whole_columns, int& decimals) {
  std::size_t i = 0;
  whole_columns = 0;
  decimals = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') ++whole_columns;
    ++i;
  }
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      ++(point ? decimals : whole_columns);
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc()) return std::nullopt;
  return value;
}

constexpr bool printable_ascii(char c) { return c >= ' ' && c < '\x7F'; }

// A cell as a message shows it: in quotes, a long one cut.
std::string quoted(std::string_view cell) {
  constexpr std::size_t kShown = 24;
  return "\"" + std::string(cell.substr(0, kShown)) + (cell.size() > kShown ? "...\"" : "\"");
}

// A number written with a decimal comma, as some spreadsheets save it: the
// way to write it instead.
std::string decimal_point_hint(std::string_view cell) {
  if (std::count(cell.begin(), cell.end(), ',') != 1) return "";
  std::string fixed(cell);
  fixed[fixed.find(',')] = '.';
  int whole = 0;
  int decimals = 0;
  return parse_decimal(fixed, whole, decimals) ? " (write " + fixed + ")" : "";
}

Table table_of(const catalogue::CatalogueFile& file) {
  return Table{file.kind,
               file.name,
               file.file_name,
               file.record_size,
               columns_of(file.fields),
               file.new_record != nullptr ? file.new_record() : std::string(),
               file.most_records};
}

}  // namespace

std::optional<Table> table_named(std::string_view name) {
  const catalogue::CatalogueFile* file = catalogue::catalogue_file_named(name);
  if (file == nullptr) return std::nullopt;
  return table_of(*file);
}

std::vector<Table> record_tables() {
  std::vector<Table> out;
  for (const catalogue::CatalogueFile* file : catalogue::kCatalogueFiles)
    if (file->record_size != 0) out.push_back(table_of(*file));
  return out;
}

std::string table_names() {
  std::string out;
  const auto& files = catalogue::kCatalogueFiles;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i > 0) out += i + 1 == files.size() ? " or " : ", ";
    out += files[i]->name;
  }
  return out;
}

const Column* find_column(const Table& table, std::string_view name) {
  for (const Column& c : table.columns)
    if (c.name == name) return &c;
  return nullptr;
}

void append_csv_field(const Column& column, std::string_view raw, bool cp437, std::string& out) {
  // Numbers and hexadecimal never hold a comma, a quote or a line break.
  switch (column.kind) {
    case FieldKind::Int16: {
      std::array<char, 8> buf{};
      const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), catalogue::get_int16(raw, column.offset));
      out.append(buf.data(), r.ptr);
      return;
    }
    case FieldKind::Single: append_real(out, catalogue::get_single(raw, column.offset), column.decimals); return;
    case FieldKind::Bytes:
    case FieldKind::Kept:
      out += kHexMark;
      append_hex(out, raw.substr(column.offset, column.size));
      return;
    case FieldKind::Text: break;
  }
  // As get_text reads it: up to the first zero, size - 1 bytes at most.
  // One pass finds its end and what it holds: printable ASCII is the same
  // in both code pages, and every character that needs quotes is ASCII, so
  // most texts go out as they are stored.
  const char* text = raw.data() + column.offset;
  const std::size_t most = column.size - 1;
  std::size_t n = 0;
  bool plain = true;
  bool quote = false;
  for (; n < most && text[n] != '\0'; ++n) {
    const char c = text[n];
    plain = plain && printable_ascii(c);
    quote = quote || c == ',' || c == '"';
  }
  if (plain && !quote) {
    out.append(text, n);
  } else if (plain || cp437) {
    append_csv_cell(out, std::string_view(text, n));
  } else {
    append_csv_cell(out, platform::cp437_to_utf8(std::string_view(text, n)));
  }
}

std::optional<std::string> put_cell(const Column& column, std::string_view cell, bool cp437, std::string& raw,
                                    std::size_t at) {
  const std::size_t offset = at + column.offset;
  switch (column.kind) {
    case FieldKind::Int16: {
      int value = 0;
      const auto r = std::from_chars(cell.data(), cell.data() + cell.size(), value);
      if (r.ec != std::errc() || r.ptr != cell.data() + cell.size() || cell.empty())
        return quoted(cell) + " is not a whole number";
      if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        return "number outside its field (-32768 to 32767)";
      catalogue::put_int16(raw, offset, static_cast<std::int16_t>(value));
      return std::nullopt;
    }
    case FieldKind::Single: {
      const float stored = catalogue::get_single(raw, offset);
      if (cell == shown_real(stored, column.decimals)) return std::nullopt;
      int whole = 0;
      int decimals = 0;
      const std::optional<double> value = parse_decimal(cell, whole, decimals);
      if (!value) return quoted(cell) + " is not a number" + decimal_point_hint(cell);
      if (decimals > column.decimals || whole > column.whole)
        return "number outside its field (" + std::to_string(column.whole) + " columns before the point, " +
               std::to_string(column.decimals) + " after)";
      catalogue::put_single(raw, offset, static_cast<float>(*value));
      return std::nullopt;
    }
    case FieldKind::Text: {
      // Printable ASCII is the same bytes in both: no conversion, no copy.
      std::optional<std::string> converted;
      std::string_view bytes = cell;
      bool plain = true;
      for (char c : cell) plain = plain && printable_ascii(c);
      if (!cp437 && !plain) {
        converted = platform::utf8_to_cp437(cell);
        if (!converted) return platform::why_not_cp437(cell);
        bytes = *converted;
      }
      if (!plain && bytes.find('\0') != std::string_view::npos) return "a zero byte inside a text";
      if (bytes.size() > column.size - 1)
        return "text longer than its field (" + std::to_string(column.size - 1) + " characters)";
      catalogue::put_text(raw, offset, column.size, bytes);
      return std::nullopt;
    }
    case FieldKind::Bytes:
    case FieldKind::Kept: {
      const std::optional<std::string> bytes = bytes_of_hex(cell, column.size);
      if (!bytes)
        return quoted(cell) + " is not " + std::to_string(column.size) + " bytes in hexadecimal (write x" +
               std::string(2 * column.size, '0') + " for " + std::to_string(column.size) + " zero bytes)";
      catalogue::put_bytes(raw, offset, column.size, *bytes);
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace korvcat
