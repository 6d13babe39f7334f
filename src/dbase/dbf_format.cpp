/*
 * Decodes and encodes the dBase III header byte by byte with little-endian helpers. decode_header
 * first tells a non-dBase file from a damaged one by the version byte. It then checks the header
 * length, each field descriptor, the record length and the record count against the file size,
 * throwing TableError through damaged with the reason. encode_header builds the minimal header for
 * a field list. encode_update yields the seven bytes at offset 1, so a writer can patch the date
 * and the count in place. empty_table adds the end-of-data mark to a zero-count header.
 */
#include "dbase/dbf_format.hpp"

#include <algorithm>
#include <ostream>
#include <string_view>

#include "dbase/table_error.hpp"

namespace dbase {

namespace {

// File header.
constexpr std::size_t kVersionAt = 0;
constexpr std::size_t kUpdateAt = 1;
constexpr std::size_t kCountAt = 4;
constexpr std::size_t kHeaderLengthAt = 8;
constexpr std::size_t kRecordLengthAt = 10;
// Field descriptor.
constexpr std::size_t kNameAt = 0;
constexpr std::size_t kTypeAt = 11;
constexpr std::size_t kWidthAt = 16;
constexpr std::size_t kDecimalsAt = 17;

// A descriptor whose type byte is not one of these letters makes the header damaged.
constexpr std::string_view kKnownTypes = "CDNLMF";

// The byte goes through unsigned char, so 0x80 and above read as 128 to 255 rather than as
// negative values that would fill the upper bits when shifted or ORed.
unsigned byte_at(std::string_view b, std::size_t at) { return static_cast<unsigned char>(b[at]); }

// Little-endian: bytes 0x34, 0x12 give 0x1234.
std::uint16_t u16_at(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(byte_at(b, at) | byte_at(b, at + 1) << 8);
}

std::uint32_t u32_at(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(byte_at(b, at)) | static_cast<std::uint32_t>(byte_at(b, at + 1)) << 8 |
         static_cast<std::uint32_t>(byte_at(b, at + 2)) << 16 |
         static_cast<std::uint32_t>(byte_at(b, at + 3)) << 24;
}

void put_u16(std::string& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}

void put_u32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

[[noreturn]] void damaged(const std::string& name, const std::string& why) {
  throw TableError(name + ": damaged dBase III header (" + why + ")");
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const FieldName& name) { return out << std::string_view(name); }

// Returns 0 for fewer than 32 bytes, which is never more than the caller holds, so no further read
// is made and decode_header rejects the short input.
std::uint16_t header_length_of(std::string_view first_bytes) {
  if (first_bytes.size() < kFileHeaderSize) return 0;
  return u16_at(first_bytes, kHeaderLengthAt);
}

Header decode_header(std::string_view bytes, std::uint64_t file_size, const std::string& name) {
  // The version is checked before the length, so a short file with a foreign first byte is "not a
  // dBase III file", and only one with a valid version byte counts as truncated.
  if (bytes.empty()) throw TableError(name + " not a dBase III file");
  unsigned version = byte_at(bytes, kVersionAt);
  if (version != kVersionPlain && version != kVersionWithMemo) throw TableError(name + " not a dBase III file");
  if (bytes.size() < kFileHeaderSize) damaged(name, "file header is truncated");

  Header h;
  h.version = static_cast<unsigned char>(version);
  // The year byte counts from 1900: 95 gives 1995, and 125 gives 2025.
  h.last_update = {1900 + static_cast<int>(byte_at(bytes, kUpdateAt)), static_cast<int>(byte_at(bytes, kUpdateAt + 1)),
                   static_cast<int>(byte_at(bytes, kUpdateAt + 2))};
  h.record_count = u32_at(bytes, kCountAt);
  h.header_length = u16_at(bytes, kHeaderLengthAt);
  h.record_length = u16_at(bytes, kRecordLengthAt);

  // The minimum is 32 + 32 + 1 = 65: the file header, one descriptor and the end mark.
  if (h.header_length < kFileHeaderSize + kDescriptorSize + 1)
    damaged(name, "header length " + std::to_string(h.header_length) + " leaves no room for a field");
  // Checking against the bytes held as well as the file size keeps the descriptor loop below from
  // reading past bytes.
  if (h.header_length > file_size || h.header_length > bytes.size())
    damaged(name, "header length " + std::to_string(h.header_length) + " runs past the end of the file");

  std::size_t at = kFileHeaderSize;
  std::size_t offset = 1;  // the deletion flag comes first
  for (;;) {
    // The loop ends only at the 0x0D mark, which must lie before header_length.
    if (at >= h.header_length) damaged(name, "field list has no end mark");
    if (bytes[at] == kHeaderEnd) break;
    // A descriptor must end before header_length, leaving a byte for the mark: with length 65, the
    // descriptor at 32 passes (64 < 65) and the mark sits at 64.
    if (at + kDescriptorSize >= h.header_length) damaged(name, "field list is truncated");
    std::string_view d = bytes.substr(at, kDescriptorSize);
    Field f;
    std::string_view raw_name = d.substr(kNameAt, kFieldNameSize);
    // With no zero byte, find gives npos and the name keeps all 11 bytes.
    f.name = raw_name.substr(0, raw_name.find('\0'));
    f.type = d[kTypeAt];
    f.width = static_cast<std::uint8_t>(byte_at(d, kWidthAt));
    f.decimals = static_cast<std::uint8_t>(byte_at(d, kDecimalsAt));
    f.offset = offset;
    std::string which = "field " + std::to_string(h.fields.size() + 1);
    if (f.name.empty()) damaged(name, which + " has no name");
    if (kKnownTypes.find(f.type) == std::string_view::npos) damaged(name, which + " has an unknown type");
    if (f.width == 0) damaged(name, which + " has no width");
    offset += f.width;
    h.fields.push_back(std::move(f));
    at += kDescriptorSize;
  }
  if (h.fields.empty()) damaged(name, "no fields");
  // The offsets sum the deletion flag and every width: fields of widths 10 and 8 need a record
  // length of 19.
  if (offset != h.record_length)
    damaged(name, "record length " + std::to_string(h.record_length) + " disagrees with the fields (" +
                      std::to_string(offset) + ")");
  if (h.data_end() > file_size)
    damaged(name, std::to_string(h.record_count) + " records do not fit in the file");
  // Beyond the end mark there is room for a stray byte, not for a record the
  // header does not count.
  if (file_size - h.data_end() > h.record_length) damaged(name, "records after the last counted one");
  return h;
}

std::string encode_update(UpdateDate last_update, std::uint32_t record_count) {
  std::string b(7, '\0');
  // The year is stored as its offset from 1900 in one byte: 2025 gives 125.
  b[0] = static_cast<char>((last_update.year - 1900) & 0xFF);
  b[1] = static_cast<char>(last_update.month);
  b[2] = static_cast<char>(last_update.day);
  // Offset 3 within these seven bytes is the count's file offset 4 less the date's offset 1.
  put_u32(b, kCountAt - kUpdateAt, record_count);
  return b;
}

std::string encode_header(unsigned char version, UpdateDate last_update, std::uint32_t record_count,
                          const std::vector<Field>& fields) {
  // The minimal layout: two fields give 32 + 64 + 1 = 97 bytes.
  std::size_t header_length = kFileHeaderSize + kDescriptorSize * fields.size() + 1;
  std::size_t record_length = 1;
  for (const Field& f : fields) record_length += f.width;

  // Zero-filled, so the reserved bytes and the padding after each name are zero.
  std::string b(header_length, '\0');
  b[kVersionAt] = static_cast<char>(version);
  b.replace(kUpdateAt, 7, encode_update(last_update, record_count));
  put_u16(b, kHeaderLengthAt, static_cast<std::uint16_t>(header_length));
  put_u16(b, kRecordLengthAt, static_cast<std::uint16_t>(record_length));

  std::size_t at = kFileHeaderSize;
  for (const Field& f : fields) {
    // The name is cut to 10 bytes so at least one zero stays in the 11-byte slot to end it when
    // decoded.
    const std::string_view field_name = std::string_view(f.name).substr(0, kFieldNameSize - 1);
    b.replace(at + kNameAt, field_name.size(), field_name);
    b[at + kTypeAt] = f.type;
    b[at + kWidthAt] = static_cast<char>(f.width);
    b[at + kDecimalsAt] = static_cast<char>(f.decimals);
    at += kDescriptorSize;
  }
  b[at] = kHeaderEnd;
  return b;
}

std::string empty_table(const std::vector<Field>& fields, UpdateDate last_update) {
  // Zero records: the end-of-data mark follows the header's end mark directly.
  return encode_header(kVersionPlain, last_update, 0, fields) + kEndOfData;
}

}  // namespace dbase
