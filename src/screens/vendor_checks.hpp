#pragma once
// What the vendor screens check before they touch a vendor's record or its
// directory, and the lines of the error box that says why they refuse. The
// forms only call these.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/vendor_file.hpp"
#include "catalogue/vendor_record.hpp"
#include "platform/runtime_error.hpp"

namespace screens {

// A vendor as the pick list named it: its record number and the record as
// it was read then.
struct PickedVendor {
  std::size_t number = 0;
  catalogue::vendors record;
};

// Why New Vendor cannot use `code` (the lines of the error box), or nothing
// when it can: a code that is no plain DOS directory name or is a device
// name, a code already listed, a file or an incomplete directory of that
// name. A complete directory whose vendor is no longer listed is taken over.
std::optional<std::vector<std::string>> new_vendor_code_problem(std::string_view korvdir,
                                                                std::string_view code);

// The vendor directory could not be made (a full disk, no permission).
std::vector<std::string> vendor_dir_failure(std::string_view code, const platform::RuntimeError& e);

// A code read from the vendor file that cannot name a directory: the vendor
// is listed but cannot be selected or edited. Nothing when the code is fine.
std::optional<std::vector<std::string>> listed_code_problem(std::string_view code);

// Record `picked.number` read again: the record as it is now when it still
// holds the picked vendor (the same stored code and scramble code), else
// nothing (the vendor file changed under the pick list).
std::optional<catalogue::vendors> still_picked(const catalogue::VendorFile& file,
                                               const PickedVendor& picked);

// The picked vendor is no longer where the pick list found it.
std::vector<std::string> vendor_moved_lines(std::string_view code);

}  // namespace screens
