#include "catalogue/product_record.hpp"

#include "catalogue/record_fields.hpp"

namespace catalogue {

Products Products::decode(std::string_view bytes) {
  Products p;
  p.raw = sized_raw(bytes, kProductSize);
  decode_fields(kProductFields, p.raw, p);
  return p;
}

std::string Products::encode() const {
  std::string out = sized_raw(raw, kProductSize);
  encode_fields(kProductFields, *this, out);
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
