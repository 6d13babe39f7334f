#pragma once
// Records of the catalogue's kinds as tests want them: a new record of the
// kind (as the editor makes one) with the fields a test names, and files of
// numbered records.
#include <cstdint>
#include <string>

#include "catalogue/paymethod_record.hpp"
#include "catalogue/product_record.hpp"
#include "catalogue/shipper_record.hpp"
#include "catalogue/vendor_record.hpp"

namespace testsupport {

catalogue::shippers shipper(const std::string& method, float pricea = 0, float weighta = 1, float priceb = 0,
                            float weightb = 1);
catalogue::paymethods paymethod(const std::string& name, const std::string& cardfmt = "",
                                std::int16_t clearbd = 0);
catalogue::Products product(const std::string& desc, float price, std::int16_t itemnr);

// A vendor's netmail address, zone:net/node.point.
struct Netmail {
  std::int16_t zone = 0, net = 0, node = 0, point = 0;
};

// A vendor as the New Vendor form hands it on: the plain code, the name,
// whom invoices go to and where, and whether the sysop gets a copy.
catalogue::vendors vendor(const std::string& code, const std::string& name, const std::string& toname = "",
                          Netmail address = {}, std::int16_t sendsysop = 0);

// The bytes of a file of n records: "Shipper 1".."Shipper n" (new shippers),
// "Pay 1".."Pay n" (new payment methods), "Product 1".."Product n" priced
// 1.25, 2.25... with item numbers 1 to n.
std::string numbered_shippers(int n);
std::string numbered_paymethods(int n);
std::string numbered_products(int n);

}  // namespace testsupport
