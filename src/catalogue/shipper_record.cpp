#include "catalogue/shipper_record.hpp"

#include "catalogue/record_fields.hpp"

namespace catalogue {

namespace {
enum Offset : std::size_t { kMethod = 0, kPricea = 51, kPriceb = 55, kWeighta = 59, kWeightb = 63 };
}  // namespace

shippers shippers::decode(std::string_view bytes) {
  shippers s;
  s.raw = sized_raw(bytes, kShipperSize);
  s.method = get_text(s.raw, kMethod, kMethodSize);
  s.pricea = get_single(s.raw, kPricea);
  s.priceb = get_single(s.raw, kPriceb);
  s.weighta = get_single(s.raw, kWeighta);
  s.weightb = get_single(s.raw, kWeightb);
  return s;
}

std::string shippers::encode() const {
  std::string out = sized_raw(raw, kShipperSize);
  put_text(out, kMethod, kMethodSize, method);
  put_single(out, kPricea, pricea);
  put_single(out, kPriceb, priceb);
  put_single(out, kWeighta, weighta);
  put_single(out, kWeightb, weightb);
  return out;
}

shippers new_shipper() {
  shippers s;
  s.method = std::string(kNewShipper);
  return s;
}

}  // namespace catalogue
