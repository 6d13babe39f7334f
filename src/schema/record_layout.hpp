#pragma once
// One descriptor table per record type, the one place a field is described:
// its name (the column korvcat reads and writes), where it lies, how it is
// stored, for numbers the shape the forms and korvcat show, and which member
// holds it. The codec, the forms, the clipboard, korvcat and its checks all
// read the table, so no offset, size, name or width is written twice.
//
//   namespace vendor_field {
//   inline constexpr auto merchantID = text_field<&vendors::merchantID>("merchantID", 62, 7);
//   }
//   inline constexpr std::array kVendorFields = {..., vendor_field::merchantID, ...};
//   static_assert(fills_record(kVendorFields, kVendorSize));
//
// Only the layout lives here (no file, no codec), so the form engine can bind
// rows to fields without depending on the catalogue.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/member_ref.hpp"

namespace schema {

enum class FieldKind {
  Int16,   // 16-bit signed, little-endian
  Single,  // IEEE single precision, little-endian
  Text,    // zero-terminated, zero-padded: size - 1 characters at most
  Bytes,   // raw bytes of a fixed size (the format stamp)
  Kept,    // bytes this program does not own: no member, never written
};

// How a number is shown and typed: columns before the point (the sign
// included) and digits after it.
struct NumberShape {
  int whole = 0;
  int decimals = 0;
};

// The widest 16-bit number: "-32768".
inline constexpr int kInt16Columns = 6;

// A field as a reader of raw records sees it, whatever record it belongs
// to: its place, kind, name and shape, without the member. Lists of files
// of different records (catalogue/record_files.hpp) hold their fields so.
struct FieldLayout {
  std::string_view name;
  FieldKind kind = FieldKind::Text;
  std::size_t offset = 0;
  std::size_t size = 0;
  NumberShape shape;  // numbers only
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
  std::string_view name;  // the field's column name
  NumberShape shape;      // numbers only

  // The most characters the field keeps.
  constexpr std::size_t max_length() const { return kind == FieldKind::Text ? size - 1 : size; }
  // The field without its member.
  constexpr FieldLayout layout() const { return FieldLayout{name, kind, offset, size, shape}; }
};

template <class R, std::size_t N>
constexpr std::array<FieldLayout, N> layout_of(const std::array<RecordField<R>, N>& fields) {
  std::array<FieldLayout, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = fields[i].layout();
  return out;
}

// The layout of a descriptor table, made once at compile time:
// kLayoutOf<kShipperFields> is a std::array of FieldLayout.
template <const auto& Fields>
inline constexpr auto kLayoutOf = layout_of(Fields);

template <auto M, std::size_t I = platform::kWholeMember>
constexpr auto text_field(std::string_view name, std::size_t offset, std::size_t size) {
  using R = typename platform::member_of<decltype(M)>::record;
  return RecordField<R>{offset, size, FieldKind::Text, platform::member_ref<M, I>(), nullptr, nullptr, name, {}};
}

template <auto M>
constexpr auto bytes_field(std::string_view name, std::size_t offset, std::size_t size) {
  using R = typename platform::member_of<decltype(M)>::record;
  return RecordField<R>{offset, size, FieldKind::Bytes, platform::member_ref<M>(), nullptr, nullptr, name, {}};
}

template <class R>
constexpr RecordField<R> kept_bytes(std::string_view name, std::size_t offset, std::size_t size) {
  return RecordField<R>{offset, size, FieldKind::Kept, nullptr, nullptr, nullptr, name, {}};
}

template <auto M>
constexpr auto int16_field(std::string_view name, std::size_t offset, int columns = kInt16Columns) {
  using R = typename platform::member_of<decltype(M)>::record;
  return RecordField<R>{offset, 2, FieldKind::Int16, nullptr, platform::member_ref<M>(), nullptr, name, {columns, 0}};
}

template <auto M>
constexpr auto single_field(std::string_view name, std::size_t offset, NumberShape shape) {
  using R = typename platform::member_of<decltype(M)>::record;
  return RecordField<R>{offset, 4, FieldKind::Single, nullptr, nullptr, platform::member_ref<M>(), name, shape};
}

// The fields follow one another without a gap and end at the record's end;
// every field has a name of its own.
template <class R, std::size_t N>
constexpr bool fills_record(const std::array<RecordField<R>, N>& fields, std::size_t size) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < N; ++i) {
    const RecordField<R>& f = fields[i];
    if (f.offset != at || f.size == 0 || f.name.empty()) return false;
    // (The factories set the accessors; a pointer test would not be a
    // constant expression under the sanitizers.)
    if (f.kind == FieldKind::Int16 && f.size != 2) return false;
    if (f.kind == FieldKind::Single && (f.size != 4 || f.shape.whole <= 0 || f.shape.decimals < 0)) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (fields[j].name == f.name) return false;
    at += f.size;
  }
  return at == size;
}

// The record's size: where its last field ends.
template <class R, std::size_t N>
constexpr std::size_t record_size(const std::array<RecordField<R>, N>& fields) {
  return N == 0 ? 0 : fields[N - 1].offset + fields[N - 1].size;
}

}  // namespace schema
