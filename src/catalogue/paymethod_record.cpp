#include "catalogue/paymethod_record.hpp"

#include "catalogue/record_fields.hpp"
#include "platform/text.hpp"

namespace catalogue {

namespace {
enum Offset : std::size_t {
  kVersion = 0, kName = 7, kClearbd = 68, kCardfmt = 70, kCreditlimit = 101, kCardfee = 105,
  kPercentage = 109,
};
enum Size : std::size_t { kStampSize = 3, kCardfmtSize = 31 };
}  // namespace

CardFormat cardfmt_of(std::string_view stored) {
  if (platform::equal_nocase(stored, "QTX")) return CardFormat::QTX;
  if (platform::equal_nocase(stored, "CC")) return CardFormat::CC;
  return CardFormat::Other;
}

std::string cardfmt_text(CardFormat format) {
  switch (format) {
    case CardFormat::QTX: return "QTX";
    case CardFormat::CC: return "CC";
    case CardFormat::Other: break;
  }
  return "";
}

paymethods paymethods::decode(std::string_view bytes) {
  paymethods p;
  p.raw = sized_raw(bytes, kPaymethodSize);
  p.version = get_bytes(p.raw, kVersion, kStampSize);
  p.paymethod = get_text(p.raw, kName, kPaymethodNameSize);
  p.clearbd = get_int16(p.raw, kClearbd);
  p.cardfmt = get_text(p.raw, kCardfmt, kCardfmtSize);
  p.creditlimit = get_single(p.raw, kCreditlimit);
  p.cardfee = get_single(p.raw, kCardfee);
  p.percentage = get_single(p.raw, kPercentage);
  return p;
}

std::string paymethods::encode() const {
  std::string out = sized_raw(raw, kPaymethodSize);
  put_bytes(out, kVersion, kStampSize, version);
  put_text(out, kName, kPaymethodNameSize, paymethod);
  put_int16(out, kClearbd, clearbd);
  put_text(out, kCardfmt, kCardfmtSize, cardfmt);
  put_single(out, kCreditlimit, creditlimit);
  put_single(out, kCardfee, cardfee);
  put_single(out, kPercentage, percentage);
  return out;
}

paymethods new_paymethod(std::string_view name) {
  paymethods p;
  p.version = std::string(kFormatStampText);
  p.paymethod = std::string(name);
  p.cardfmt = cardfmt_text(CardFormat::Other);
  return p;
}

}  // namespace catalogue
