#pragma once
// The record descriptors (schema/record_layout.hpp) and the one codec that
// walks them: every record type decodes and encodes through these two
// functions and its table.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/record_fields.hpp"
#include "schema/record_layout.hpp"

namespace catalogue {

using schema::bytes_field;
using schema::FieldKind;
using schema::FieldLayout;
using schema::fills_record;
using schema::int16_field;
using schema::kept_bytes;
using schema::NumberShape;
using schema::RecordField;
using schema::record_size;
using schema::single_field;
using schema::text_field;

// One field of a record's raw bytes, read or overlaid as record_fields.hpp
// says, for the file operations that work on raw records.
template <class R>
std::string get_text(std::string_view raw, const RecordField<R>& f) {
  return get_text(raw, f.offset, f.size);
}
template <class R>
std::string_view text_view(std::string_view raw, const RecordField<R>& f) {
  return text_view(raw, f.offset, f.size);
}
template <class R>
void put_text(std::string& raw, const RecordField<R>& f, std::string_view text) {
  put_text(raw, f.offset, f.size, text);
}
template <class R>
std::int16_t get_int16(std::string_view raw, const RecordField<R>& f) {
  return get_int16(raw, f.offset);
}
template <class R>
void put_int16(std::string& raw, const RecordField<R>& f, std::int16_t value) {
  put_int16(raw, f.offset, value);
}
template <class R>
float get_single(std::string_view raw, const RecordField<R>& f) {
  return get_single(raw, f.offset);
}

// A record read from `bytes` (a short one padded with zeros), keeping them
// as its raw bytes.
template <class R, std::size_t N>
R decode_record(const std::array<RecordField<R>, N>& fields, std::string_view bytes) {
  R r;
  r.raw = sized_raw(bytes, record_size(fields));
  for (const RecordField<R>& f : fields) {
    switch (f.kind) {
      case FieldKind::Int16: f.int16(r) = get_int16(r.raw, f.offset); break;
      case FieldKind::Single: f.single(r) = get_single(r.raw, f.offset); break;
      case FieldKind::Text: f.text(r) = get_text(r.raw, f.offset, f.size); break;
      case FieldKind::Bytes: f.text(r) = get_bytes(r.raw, f.offset, f.size); break;
      case FieldKind::Kept: break;
    }
  }
  return r;
}

// The record's raw bytes with every field overlaid; a field whose value did
// not change keeps its bytes (see record_fields.hpp).
template <class R, std::size_t N>
std::string encode_record(const std::array<RecordField<R>, N>& fields, const R& record) {
  std::string out = sized_raw(record.raw, record_size(fields));
  // The accessors reach members for writing too; here they are only read.
  R& r = const_cast<R&>(record);
  for (const RecordField<R>& f : fields) {
    switch (f.kind) {
      case FieldKind::Int16: put_int16(out, f.offset, f.int16(r)); break;
      case FieldKind::Single: put_single(out, f.offset, f.single(r)); break;
      case FieldKind::Text: put_text(out, f.offset, f.size, f.text(r)); break;
      case FieldKind::Bytes:
        if (get_bytes(out, f.offset, f.size) != f.text(r)) put_bytes(out, f.offset, f.size, f.text(r));
        break;
      case FieldKind::Kept: break;
    }
  }
  return out;
}

}  // namespace catalogue
