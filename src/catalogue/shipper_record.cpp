#include "catalogue/shipper_record.hpp"

#include "catalogue/record_fields.hpp"

namespace catalogue {

shippers shippers::decode(std::string_view bytes) {
  shippers s;
  s.raw = sized_raw(bytes, kShipperSize);
  decode_fields(kShipperFields, s.raw, s);
  return s;
}

std::string shippers::encode() const {
  std::string out = sized_raw(raw, kShipperSize);
  encode_fields(kShipperFields, *this, out);
  return out;
}

shippers new_shipper() {
  shippers s;
  s.method = std::string(kNewShipper);
  return s;
}

}  // namespace catalogue
