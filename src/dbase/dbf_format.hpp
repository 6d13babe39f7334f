#pragma once
// The dBase III file layout, decoded and encoded one field at a time.
//
// File header (32 bytes, integers little-endian):
//   offset size  meaning
//        0    1  version: 0x03 (no memo file) or 0x83 (with a .DBT memo file)
//        1    3  date of last update: year - 1900, month, day
//        4    4  number of records
//        8    2  header length: 32 + 32 * fields + 1 (the end mark), maybe more
//       10    2  record length: 1 (deletion flag) + the widths of all fields
//       12   20  reserved, zero
// Field descriptors (32 bytes each) from offset 32, ended by 0x0D:
//        0   11  name, upper case, zero-padded (ends at its first zero)
//       11    1  type: C character, D date, N numeric, L logical, M memo, F float
//       12    4  reserved (a field address in memory; zero in files)
//       16    1  width
//       17    1  decimal count
//       18   14  reserved, zero
// Records follow at the header length; each starts with ' ' (or '*' when
// deleted) and holds the fields in order, as text. 0x1A follows the last.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace dbase {

inline constexpr std::size_t kFileHeaderSize = 32;
inline constexpr std::size_t kDescriptorSize = 32;
inline constexpr std::size_t kFieldNameSize = 11;
inline constexpr char kHeaderEnd = 0x0D;
inline constexpr char kEndOfData = 0x1A;
inline constexpr unsigned char kVersionPlain = 0x03;
inline constexpr unsigned char kVersionWithMemo = 0x83;

// A field's name as its descriptor holds it, at most kFieldNameSize bytes
// (a longer one is cut there). Kept in place, so that a table's fields can
// be a constant.
class FieldName {
 public:
  constexpr FieldName() = default;
  constexpr FieldName(std::string_view name) : size_(name.size() < kFieldNameSize ? name.size() : kFieldNameSize) {
    for (std::size_t i = 0; i < size_; ++i) bytes_[i] = name[i];
  }
  constexpr FieldName(const char* name) : FieldName(std::string_view(name)) {}
  constexpr operator std::string_view() const { return {bytes_.data(), size_}; }
  constexpr std::size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  friend constexpr bool operator==(const FieldName& a, std::string_view b) { return std::string_view(a) == b; }
  friend std::ostream& operator<<(std::ostream& out, const FieldName& name);

 private:
  std::array<char, kFieldNameSize> bytes_{};
  std::size_t size_ = 0;
};

struct Field {
  FieldName name;  // as stored, up to its first zero byte
  char type = 'C';
  std::uint8_t width = 1;
  std::uint8_t decimals = 0;
  std::size_t offset = 0;  // within the record, after the deletion flag
};

// The text `field` holds in `record` (deletion flag first), blanks and
// zeros at its end dropped.
inline std::string_view field_text(std::string_view record, const Field& field) {
  std::string_view value = record.substr(field.offset, field.width);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\0')) value.remove_suffix(1);
  return value;
}

struct UpdateDate {
  int year = 1980, month = 1, day = 1;
};

struct Header {
  unsigned char version = kVersionPlain;
  UpdateDate last_update;
  std::uint32_t record_count = 0;
  std::uint16_t header_length = 0;
  std::uint16_t record_length = 0;
  std::vector<Field> fields;

  // Where the records end (and the end mark would follow).
  std::uint64_t data_end() const {
    return header_length + std::uint64_t{record_count} * record_length;
  }
};

// The header length that the first bytes of a file give (0 when there are
// fewer than 32): how many bytes `decode_header` needs.
std::uint16_t header_length_of(std::string_view first_bytes);

// Decodes and checks a header: `bytes` holds at least the whole header (its
// length is in bytes 8-9), `file_size` is the size of the whole file, `name`
// names the table in messages. Throws TableError when the file is not a
// dBase III table ("<name> not a dBase III file") or when its header is
// truncated or disagrees with itself or with the file size.
Header decode_header(std::string_view bytes, std::uint64_t file_size, const std::string& name);

// The bytes of a header for `fields` (their offsets are not looked at), ending with
// the end mark; record length and header length follow from the fields.
std::string encode_header(unsigned char version, UpdateDate last_update, std::uint32_t record_count,
                          const std::vector<Field>& fields);

// The 7 bytes at offset 1: the date of last update and the record count.
std::string encode_update(UpdateDate last_update, std::uint32_t record_count);

// A new empty table with these fields: the header and the end-of-data mark.
std::string empty_table(const std::vector<Field>& fields, UpdateDate last_update);

}  // namespace dbase
