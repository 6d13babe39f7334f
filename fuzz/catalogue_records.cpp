// links: korv_catalogue
// Any bytes as a record of each type: decoding never reads outside the
// record, writing back an unchanged record gives exactly the bytes read, and
// a changed text stays inside its field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "catalogue/paymethod_record.hpp"
#include "catalogue/product_record.hpp"
#include "catalogue/shipper_record.hpp"
#include "catalogue/vendor_record.hpp"

namespace {

template <typename Record>
void round_trip(std::string_view bytes, std::size_t size) {
  Record r = Record::decode(bytes);
  std::string raw = r.encode();
  if (raw.size() != size) std::abort();
  if (bytes.size() >= size && raw != bytes.substr(0, size)) std::abort();
  if (Record::decode(raw).encode() != raw) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  round_trip<catalogue::vendors>(bytes, catalogue::kVendorSize);
  round_trip<catalogue::Products>(bytes, catalogue::kProductSize);
  round_trip<catalogue::shippers>(bytes, catalogue::kShipperSize);
  round_trip<catalogue::paymethods>(bytes, catalogue::kPaymethodSize);

  // The input as a new category and description: the neighbours stay.
  catalogue::Products p = catalogue::Products::decode(bytes);
  const std::string before = p.encode();
  p.catagory = std::string(bytes);
  const std::string after = p.encode();
  if (after.substr(0, 149) != before.substr(0, 149) || after.substr(185) != before.substr(185))
    std::abort();
  if (catalogue::Products::decode(after).catagory != std::string(bytes.substr(0, bytes.find('\0'))).substr(0, 35))
    std::abort();
  return 0;
}
