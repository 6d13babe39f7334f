#pragma once
// A vendor code names a directory under the data root, so it is used only
// when it is a plain DOS directory name: 1 to 8 characters from the letters,
// digits and ! # $ % & ' ( ) - @ ^ _ { } ~, and no device name (CON, PRN,
// AUX, NUL, COM1-COM9, LPT1-LPT9). A dot, a slash or a backslash would let
// a code reach outside the data root or name something that is not a
// directory. Codes typed into New Vendor and codes read from the vendor
// file (which anybody may have written) are held to the same rule.
#include <string_view>

namespace catalogue {

enum class CodeFault {
  None,
  Empty,
  TooLong,        // more than 8 characters
  BadCharacter,   // not a letter, digit or one of the marks above
  DeviceName,     // CON, NUL, COM1...
};

CodeFault vendor_code_fault(std::string_view code);
inline bool valid_vendor_code(std::string_view code) { return vendor_code_fault(code) == CodeFault::None; }

}  // namespace catalogue
