/*
 * Checks screens::valid_vendor_code against a table of codes. One to eight letters, digits or the
 * listed punctuation pass, in either case. An empty or overlong code fails, as does one with a
 * dot, slash, backslash, colon, space, wildcard, plus sign, a byte above 0x7F or a zero byte. CON,
 * PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 also fail, while COM0, LPT and CONS pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/vendor_forms.hpp"

namespace {

struct CodeCase {
  std::string code;
  bool valid;
};

TEST(VendorCode, OnlyPlainDosDirectoryNamesPass) {
  const CodeCase cases[] = {
      {"AB12", true},      {"ab12", true},      {"A", true},         {"ABCDEFGH", true},
      {"!#$%&'()", true},  {"-@^_{}~9", true},  {"COM0", true},      {"LPT", true},
      {"CONS", true},      {"", false},         {"ABCDEFGHI", false}, {"../x", false},
      {"..", false},       {"A.B", false},      {"A/B", false},      {"A\\B", false},
      {"C:", false},       {"A B", false},      {"A*", false},       {"A?", false},
      {"CON", false},      {"con", false},      {"PRN", false},      {"AUX", false},
      {"NUL", false},      {"COM1", false},     {"com9", false},     {"LPT1", false},
      {"LPT9", false},     {"A+B", false},      {"\x80\x81", false}, {std::string("A\0B", 3), false},
  };
  for (const CodeCase& c : cases)
    EXPECT_EQ(screens::valid_vendor_code(c.code), c.valid) << "code \"" << c.code << "\"";
}

}  // namespace
