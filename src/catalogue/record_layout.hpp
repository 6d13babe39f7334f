#pragma once
// One descriptor table per record type: where each field lies, how it is
// stored and which member holds it. Decode and encode walk the table, and
// forms and the clipboard take a text's longest value from it, so a field's
// size is stated once.
//
//   namespace vendor_field {
//   inline constexpr auto merchantID = text_field<&vendors::merchantID>(62, 7);
//   }
//   inline constexpr std::array kVendorFields = {..., vendor_field::merchantID, ...};
//   static_assert(fills_record(kVendorFields, kVendorSize));
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/record_fields.hpp"
#include "platform/member_ref.hpp"

namespace catalogue {

enum class FieldKind {
  Int16,   // 16-bit signed, little-endian
  Single,  // IEEE single precision, little-endian
  Text,    // zero-terminated, zero-padded: size - 1 characters at most
  Bytes,   // raw bytes of a fixed size (the format stamp)
  Kept,    // bytes this program does not own: no member, never written
};

template <class R>
struct RecordField {
  std::size_t offset = 0;
  std::size_t size = 0;
  FieldKind kind = FieldKind::Text;
  // Exactly one is set, by the kind: Text and Bytes, Int16, Single.
  std::string& (*text)(R&) = nullptr;
  std::int16_t& (*int16)(R&) = nullptr;
  float& (*single)(R&) = nullptr;

  // The most characters the field keeps.
  constexpr std::size_t max_length() const { return kind == FieldKind::Text ? size - 1 : size; }
};

template <auto M, std::size_t I = platform::kWholeMember>
constexpr auto text_field(std::size_t offset, std::size_t size) {
  auto ref = platform::member_ref<M, I>();
  using R = typename platform::member_of<decltype(M)>::record;
  return RecordField<R>{offset, size, FieldKind::Text, ref, nullptr, nullptr};
}

template <auto M>
constexpr auto bytes_field(std::size_t offset, std::size_t size) {
  using R = typename platform::member_of<decltype(M)>::record;
  return RecordField<R>{offset, size, FieldKind::Bytes, platform::member_ref<M>(), nullptr, nullptr};
}

template <class R>
constexpr RecordField<R> kept_bytes(std::size_t offset, std::size_t size) {
  return RecordField<R>{offset, size, FieldKind::Kept, nullptr, nullptr, nullptr};
}

template <auto M>
constexpr auto int16_field(std::size_t offset) {
  using R = typename platform::member_of<decltype(M)>::record;
  return RecordField<R>{offset, 2, FieldKind::Int16, nullptr, platform::member_ref<M>(), nullptr};
}

template <auto M>
constexpr auto single_field(std::size_t offset) {
  using R = typename platform::member_of<decltype(M)>::record;
  return RecordField<R>{offset, 4, FieldKind::Single, nullptr, nullptr, platform::member_ref<M>()};
}

// The fields follow one another without a gap and end at the record's end.
template <class R, std::size_t N>
constexpr bool fills_record(const std::array<RecordField<R>, N>& fields, std::size_t size) {
  std::size_t at = 0;
  for (const RecordField<R>& f : fields) {
    if (f.offset != at || f.size == 0) return false;
    // (The factories set the accessors; a pointer test would not be a
    // constant expression under the sanitizers.)
    if (f.kind == FieldKind::Int16 && f.size != 2) return false;
    if (f.kind == FieldKind::Single && f.size != 4) return false;
    at += f.size;
  }
  return at == size;
}

// Every field from `raw` (already brought to the record's size) into `r`.
template <class R, std::size_t N>
void decode_fields(const std::array<RecordField<R>, N>& fields, std::string_view raw, R& r) {
  for (const RecordField<R>& f : fields) {
    switch (f.kind) {
      case FieldKind::Int16: f.int16(r) = get_int16(raw, f.offset); break;
      case FieldKind::Single: f.single(r) = get_single(raw, f.offset); break;
      case FieldKind::Text: f.text(r) = get_text(raw, f.offset, f.size); break;
      case FieldKind::Bytes: f.text(r) = get_bytes(raw, f.offset, f.size); break;
      case FieldKind::Kept: break;
    }
  }
}

// Every field of `r` overlaid on `raw`; a field whose value did not change
// keeps its bytes (see record_fields.hpp).
template <class R, std::size_t N>
void encode_fields(const std::array<RecordField<R>, N>& fields, const R& record, std::string& raw) {
  // The accessors reach members for writing too; here they are only read.
  R& r = const_cast<R&>(record);
  for (const RecordField<R>& f : fields) {
    switch (f.kind) {
      case FieldKind::Int16: put_int16(raw, f.offset, f.int16(r)); break;
      case FieldKind::Single: put_single(raw, f.offset, f.single(r)); break;
      case FieldKind::Text: put_text(raw, f.offset, f.size, f.text(r)); break;
      case FieldKind::Bytes:
        if (get_bytes(raw, f.offset, f.size) != f.text(r)) put_bytes(raw, f.offset, f.size, f.text(r));
        break;
      case FieldKind::Kept: break;
    }
  }
}

}  // namespace catalogue
