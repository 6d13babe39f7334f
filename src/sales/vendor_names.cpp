/*
 * Builds a map from each normalised merchant ID to every vendor name with that ID, read from the
 * vendor file's fixed-size records, and formats report labels from it.
 */
#include "sales/vendor_names.hpp"

#include "catalogue/vendor_record.hpp"
#include "platform/cp437.hpp"
#include "platform/files.hpp"
#include "platform/text.hpp"

namespace sales {

namespace {

// Trimmed and upper-cased, so " bk001" and "BK001" are the same key.
std::string key_of(std::string_view merchant_id) { return platform::upcase(platform::trim_blanks(merchant_id)); }

}  // namespace

VendorNames VendorNames::read(const std::string& file) {
  VendorNames names;
  if (!platform::file_exists(file)) return names;
  // Read as korvcat check reads it: the whole file, record by record,
  // without opening it for writing as the editor does.
  const std::string bytes = platform::read_file(file);
  // Starts at the second record, skipping the first; a partial record at the end is ignored.
  for (std::size_t at = catalogue::kVendorSize; at + catalogue::kVendorSize <= bytes.size();
       at += catalogue::kVendorSize) {
    const catalogue::vendors v =
        catalogue::vendors::decode(std::string_view(bytes).substr(at, catalogue::kVendorSize));
    if (v.is_vendor()) names.add(v.merchantID, v.vendor_name);
  }
  return names;
}

void VendorNames::add(std::string_view merchant_id, std::string_view vendor_name) {
  const std::string key = key_of(merchant_id);
  // Blank IDs are never stored; names sharing an ID accumulate in file order.
  if (!key.empty()) names_[key].push_back(platform::cp437_to_utf8(vendor_name));
}

std::string VendorNames::label(std::string_view merchant_id) const {
  const std::string id = platform::cp437_to_utf8(platform::trim_blanks(merchant_id));
  const auto found = names_.find(key_of(merchant_id));
  // The ID is shown trimmed and in UTF-8.
  if (found == names_.end()) return id.empty() ? "(no merchant ID)" : id;
  std::string label;
  // Example: vendors "A" and "B" both with ID BK001 give "A / B (BK001)".
  for (const std::string& name : found->second) label += (label.empty() ? "" : " / ") + name;
  return label + " (" + id + ")";
}

}  // namespace sales
