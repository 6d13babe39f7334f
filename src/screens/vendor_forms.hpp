#pragma once
// The Vendors menu's New Vendor, Edit Vendor and Delete Vendor.
#include <string>
#include <string_view>

namespace screens {

// A vendor code names a directory under the data root, so it is taken only
// as a plain DOS directory name: 1 to 8 characters from the letters, digits
// and ! # $ % & ' ( ) - @ ^ _ { } ~, and no device name (CON, PRN, AUX, NUL,
// COM1-COM9, LPT1-LPT9). A dot, a slash or a backslash would let the code
// reach outside the data root or name something that is not a directory.
bool valid_vendor_code(std::string_view code);

}  // namespace screens
