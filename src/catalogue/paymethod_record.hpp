#pragma once
// The payment-method record of koraven.pay, as the store program reads it.
//
//  offset size field        meaning
//       0    7 version      bytes 0-2 the format stamp; 3-6 not ours
//       7   61 paymethod    name shown to the caller (60 chars max)
//      68    2 clearbd      1: payment must clear before delivery
//      70   31 cardfmt      payment type: "QTX", "CC" or "" (30 max)
//     101    4 creditlimit  0 means none (single)
//     105    4 cardfee      flat fee (single)
//     109    4 percentage   fee as a percentage of the sale (single)
//     113                   record size
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/record_layout.hpp"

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

  std::string version;  // the 3 stamp bytes (the 4 after them stay in raw)
  std::string paymethod;
  std::int16_t clearbd = 0;
  std::string cardfmt;
  float creditlimit = 0;
  float cardfee = 0;
  float percentage = 0;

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
