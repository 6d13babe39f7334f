#pragma once
// Who a merchant ID belongs to: the vendors of koraven.vnd by their
// merchantID, so a report says "Corner Bookshop (BK001)" instead of BK001.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sales {

class VendorNames {
 public:
  VendorNames() = default;
  // From the vendor file `file` (korvdir + "koraven.vnd"); none when it is
  // missing. A run-time error when it cannot be read.
  static VendorNames read(const std::string& file);
  // A vendor, with its name in code page 437.
  void add(std::string_view merchant_id, std::string_view vendor_name);

  // The names of the vendors with this merchant ID and the ID (UTF-8): "Corner
  // Bookshop (BK001)"; the ID alone when no vendor has it.
  std::string label(std::string_view merchant_id) const;

 private:
  std::map<std::string, std::vector<std::string>> names_;  // by ID in upper case
};

}  // namespace sales
