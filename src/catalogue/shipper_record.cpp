/*
 * Builds the default shipper: the new-shipper name, every other field at its default.
 */
#include "catalogue/shipper_record.hpp"

#include "catalogue/record_fields.hpp"

namespace catalogue {

shippers new_shipper() {
  shippers s;
  s.method = std::string(kNewShipper);
  return s;
}

}  // namespace catalogue
