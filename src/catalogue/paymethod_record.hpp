#pragma once
// The payment-method record of koraven.pay, as the store program reads it.
// Its layout (offset, size, kind and shape of every field) is the descriptor
// table kPaymethodFields below.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/record_codec.hpp"

namespace catalogue {

inline constexpr std::size_t kPaymethodSize = 113;
inline constexpr std::string_view kPaymethodFileName = "koraven.pay";
// The insert names its record in full; a new vendor's default file uses the
// shorter name.
inline constexpr std::string_view kNewPaymentMethod = "New Payment Method";
inline constexpr std::string_view kDefaultPaymentMethod = "New Pay Method";

// The payment types the form offers.
enum class CardFormat { QTX, CC, Other };

// How a stored type reads: "QTX" and "CC" in any case of a-z; the empty text
// and any unknown text are "other".
CardFormat cardfmt_of(std::string_view stored);
// How a type is stored: "QTX", "CC" or "".
std::string cardfmt_text(CardFormat format);

struct paymethods {
  std::string raw = std::string(kPaymethodSize, '\0');  // the bytes as read

  std::string version;  // the 3 stamp bytes (the 4 after them are not ours and stay in raw)
  std::string paymethod;     // the name shown to the caller
  std::int16_t clearbd = 0;  // 1: the payment must clear before delivery
  std::string cardfmt;       // the payment type: "QTX", "CC" or "" (CardFormat)
  float creditlimit = 0;     // 0 means none
  float cardfee = 0;         // a flat fee
  float percentage = 0;      // a fee as a percentage of the sale

  static paymethods decode(std::string_view raw);
  std::string encode() const;
};

namespace paymethod_field {
inline constexpr auto version = bytes_field<&paymethods::version>("version", 0, 3);
inline constexpr auto not_ours = kept_bytes<paymethods>("reserved", 3, 4);
inline constexpr auto paymethod = text_field<&paymethods::paymethod>("paymethod", 7, 61);
inline constexpr auto clearbd = int16_field<&paymethods::clearbd>("clearbd", 68);
inline constexpr auto cardfmt = text_field<&paymethods::cardfmt>("cardfmt", 70, 31);
inline constexpr auto creditlimit = single_field<&paymethods::creditlimit>("creditlimit", 101, {10, 2});
inline constexpr auto cardfee = single_field<&paymethods::cardfee>("cardfee", 105, {10, 2});
inline constexpr auto percentage = single_field<&paymethods::percentage>("percentage", 109, {10, 2});
}  // namespace paymethod_field

inline constexpr std::size_t kPaymethodNameSize = paymethod_field::paymethod.size;

inline constexpr std::array kPaymethodFields = {
    paymethod_field::version,  paymethod_field::not_ours,    paymethod_field::paymethod,
    paymethod_field::clearbd,  paymethod_field::cardfmt,     paymethod_field::creditlimit,
    paymethod_field::cardfee,  paymethod_field::percentage,
};
static_assert(fills_record(kPaymethodFields, kPaymethodSize));

inline paymethods paymethods::decode(std::string_view raw) { return decode_record(kPaymethodFields, raw); }
inline std::string paymethods::encode() const { return encode_record(kPaymethodFields, *this); }

// A new payment method with the format stamp, type other and zero amounts.
paymethods new_paymethod(std::string_view name = kNewPaymentMethod);

}  // namespace catalogue
