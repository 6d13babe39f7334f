/*
 * Builds a new product from zero bytes: format stamp, default description, given itemnr, stock and
 * per-order limit -1.
 */
#include "catalogue/product_record.hpp"

#include "catalogue/record_fields.hpp"

namespace catalogue {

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
