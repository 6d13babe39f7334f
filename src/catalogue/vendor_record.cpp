#include "catalogue/vendor_record.hpp"

#include "catalogue/record_fields.hpp"

namespace catalogue {

namespace {
enum Offset : std::size_t {
  kName = 0, kCode = 51, kMerchant = 62, kLastord = 69, kEncrypt = 71,
  kZone = 73, kNet = 75, kNode = 77, kPoint = 79, kSendsysop = 81, kToname = 83,
};
enum Size : std::size_t { kNameSize = 51, kCodeSize = 11, kMerchantSize = 7, kTonameSize = 36 };

std::string shift(std::string_view text, int by) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(static_cast<unsigned char>(c) + by));
  return out;
}
}  // namespace

vendors vendors::decode(std::string_view bytes) {
  vendors v;
  v.raw = sized_raw(bytes, kVendorSize);
  v.vendor_name = get_text(v.raw, kName, kNameSize);
  v.vendor_code = get_text(v.raw, kCode, kCodeSize);
  v.merchantID = get_text(v.raw, kMerchant, kMerchantSize);
  v.lastord = get_int16(v.raw, kLastord);
  v.encrypt_code = get_int16(v.raw, kEncrypt);
  v.zone = get_int16(v.raw, kZone);
  v.net = get_int16(v.raw, kNet);
  v.node = get_int16(v.raw, kNode);
  v.point = get_int16(v.raw, kPoint);
  v.sendsysop = get_int16(v.raw, kSendsysop);
  v.toname = get_text(v.raw, kToname, kTonameSize);
  return v;
}

std::string vendors::encode() const {
  std::string out = sized_raw(raw, kVendorSize);
  put_text(out, kName, kNameSize, vendor_name);
  put_text(out, kCode, kCodeSize, vendor_code);
  put_text(out, kMerchant, kMerchantSize, merchantID);
  put_int16(out, kLastord, lastord);
  put_int16(out, kEncrypt, encrypt_code);
  put_int16(out, kZone, zone);
  put_int16(out, kNet, net);
  put_int16(out, kNode, node);
  put_int16(out, kPoint, point);
  put_int16(out, kSendsysop, sendsysop);
  put_text(out, kToname, kTonameSize, toname);
  return out;
}

std::string vendors::code() const { return decrypt(vendor_code, encrypt_code); }

void vendors::set_code(std::string_view plain, std::int16_t scramble) {
  encrypt_code = scramble;
  vendor_code = encrypt(plain, scramble);
}

std::string encrypt(std::string_view text, std::int16_t code) { return shift(text, code); }
std::string decrypt(std::string_view text, std::int16_t code) { return shift(text, -code); }

vendors vendor_header() {
  std::string raw(kVendorSize, '\0');
  put_bytes(raw, kName, kFormatStamp.size(), kFormatStampText);
  return vendors::decode(raw);
}

}  // namespace catalogue
