/*
 * Scrambles and unscrambles vendor codes and builds the header record. encrypt and decrypt shift
 * each byte by the same code in opposite directions, so decrypt always undoes encrypt. code() and
 * set_code() pair them with the record's own encrypt_code.
 */
#include "catalogue/vendor_record.hpp"

#include "catalogue/record_fields.hpp"

namespace catalogue {

namespace {
std::string shift(std::string_view text, int by) {
  std::string out(text);
  // The sum is cast back to unsigned char, so it wraps modulo 256: byte 250 shifted by 10 gives 4,
  // and shifting by -10 gives 250 again.
  for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(static_cast<unsigned char>(c) + by));
  return out;
}
}  // namespace

std::string vendors::code() const { return decrypt(vendor_code, encrypt_code); }

void vendors::set_code(std::string_view plain, std::int16_t scramble) {
  encrypt_code = scramble;
  vendor_code = encrypt(plain, scramble);
}

std::string encrypt(std::string_view text, std::int16_t code) { return shift(text, code); }
std::string decrypt(std::string_view text, std::int16_t code) { return shift(text, -code); }

vendors vendor_header() {
  std::string raw(kVendorSize, '\0');
  put_bytes(raw, vendor_field::vendor_name.offset, kFormatStamp.size(), kFormatStampText);
  return vendors::decode(raw);
}

}  // namespace catalogue
