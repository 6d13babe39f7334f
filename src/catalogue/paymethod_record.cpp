/*
 * Maps a payment method's stored type text to and from CardFormat and builds a new record. Unknown
 * text reads as Other, which is stored as the empty text.
 */
#include "catalogue/paymethod_record.hpp"

#include "catalogue/record_fields.hpp"
#include "platform/text.hpp"

namespace catalogue {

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

// Only the stamp, name and type are set. clearbd and the amounts keep their zero defaults, and raw
// keeps its zero bytes.
paymethods new_paymethod(std::string_view name) {
  paymethods p;
  p.version = std::string(kFormatStampText);
  p.paymethod = std::string(name);
  p.cardfmt = cardfmt_text(CardFormat::Other);
  return p;
}

}  // namespace catalogue
