/*
 * Builds catalogue records for tests by taking the record each kind's factory makes and
 * overwriting only the fields a test names, and concatenates the encoded records of numbered ones
 * into the bytes of a whole file.
 */
#include "support/records.hpp"

namespace testsupport {

catalogue::shippers shipper(const std::string& method, float pricea, float weighta, float priceb, float weightb) {
  catalogue::shippers s = catalogue::new_shipper();
  s.method = method;
  s.pricea = pricea;
  s.weighta = weighta;
  s.priceb = priceb;
  s.weightb = weightb;
  return s;
}

catalogue::paymethods paymethod(const std::string& name, const std::string& cardfmt, std::int16_t clearbd) {
  catalogue::paymethods p = catalogue::new_paymethod(name);
  p.cardfmt = cardfmt;
  p.clearbd = clearbd;
  return p;
}

// The item number is handed to new_product, and only desc and price are set afterwards.
catalogue::Products product(const std::string& desc, float price, std::int16_t itemnr) {
  catalogue::Products p = catalogue::new_product(itemnr);
  p.desc = desc;
  p.price = price;
  return p;
}

catalogue::vendors vendor(const std::string& code, const std::string& name, const std::string& toname,
                          Netmail address, std::int16_t sendsysop) {
  // Starts from a default-constructed vendors value rather than a factory, and copies the four
  // parts of the Netmail address into fields of its own.
  catalogue::vendors v;
  v.vendor_code = code;
  v.vendor_name = name;
  v.toname = toname;
  v.zone = address.zone;
  v.net = address.net;
  v.node = address.node;
  v.point = address.point;
  v.sendsysop = sendsysop;
  return v;
}

std::string numbered_shippers(int n) {
  std::string bytes;
  for (int i = 1; i <= n; ++i) bytes += shipper("Shipper " + std::to_string(i)).encode();
  return bytes;
}

std::string numbered_paymethods(int n) {
  std::string bytes;
  for (int i = 1; i <= n; ++i) bytes += paymethod("Pay " + std::to_string(i)).encode();
  return bytes;
}

std::string numbered_products(int n) {
  std::string bytes;
  // Record i gets price i + 0.25 and item number i, so n = 2 gives Product 1 at 1.25 and Product 2
  // at 2.25.
  for (int i = 1; i <= n; ++i)
    bytes += product("Product " + std::to_string(i), static_cast<float>(i) + 0.25f, static_cast<std::int16_t>(i))
                 .encode();
  return bytes;
}

}  // namespace testsupport
