#include "catalogue/product_record.hpp"

#include "catalogue/record_fields.hpp"

namespace catalogue {

namespace {
enum Offset : std::size_t {
  kVersion = 0, kTax = 3, kDesc = kDescOffset, kUsermods = 68, kCatagory = kCatagoryOffset,
  kNotes = 185, kDnldline = 490, kCmdline = 551, kPrice = kPriceOffset, kWeight = 606,
  kItemnr = kItemnrOffset, kQty = 612, kMaxperord = 614,
};
enum Size : std::size_t {
  kVersionSize = 3, kUsermodsSize = 81, kNoteSize = 61, kDnldlineSize = 61, kCmdlineSize = 51,
};
}  // namespace

Products Products::decode(std::string_view bytes) {
  Products p;
  p.raw = sized_raw(bytes, kProductSize);
  p.version = get_bytes(p.raw, kVersion, kVersionSize);
  p.tax = get_single(p.raw, kTax);
  p.desc = get_text(p.raw, kDesc, kDescSize);
  p.usermods = get_text(p.raw, kUsermods, kUsermodsSize);
  p.catagory = get_text(p.raw, kCatagory, kCatagorySize);
  for (std::size_t i = 0; i < kProductNotes; ++i)
    p.notes[i] = get_text(p.raw, kNotes + i * kNoteSize, kNoteSize);
  p.dnldline = get_text(p.raw, kDnldline, kDnldlineSize);
  p.cmdline = get_text(p.raw, kCmdline, kCmdlineSize);
  p.price = get_single(p.raw, kPrice);
  p.weight = get_single(p.raw, kWeight);
  p.itemnr = get_int16(p.raw, kItemnr);
  p.qty = get_int16(p.raw, kQty);
  p.maxperord = get_int16(p.raw, kMaxperord);
  return p;
}

std::string Products::encode() const {
  std::string out = sized_raw(raw, kProductSize);
  put_bytes(out, kVersion, kVersionSize, version);
  put_single(out, kTax, tax);
  put_text(out, kDesc, kDescSize, desc);
  put_text(out, kUsermods, kUsermodsSize, usermods);
  put_text(out, kCatagory, kCatagorySize, catagory);
  for (std::size_t i = 0; i < kProductNotes; ++i)
    put_text(out, kNotes + i * kNoteSize, kNoteSize, notes[i]);
  put_text(out, kDnldline, kDnldlineSize, dnldline);
  put_text(out, kCmdline, kCmdlineSize, cmdline);
  put_single(out, kPrice, price);
  put_single(out, kWeight, weight);
  put_int16(out, kItemnr, itemnr);
  put_int16(out, kQty, qty);
  put_int16(out, kMaxperord, maxperord);
  return out;
}

Products new_product(std::int16_t itemnr) {
  Products p;
  p.version = std::string(kFormatStampText);
  p.desc = std::string(kNewProductDesc);
  p.itemnr = itemnr;
  p.qty = -1;
  p.maxperord = -1;
  return p;
}

}  // namespace catalogue
