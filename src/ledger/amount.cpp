/*
 * Turns the amounts the check service writes into whole cents and back, and averages cent totals.
 * amount_in_cents trims blanks, then reads a sign, whole digits and up to two decimals, refusing
 * any leftover text; format_cents always writes two decimals; average_cents rounds half away from
 * zero.
 */
#include "ledger/amount.hpp"

namespace ledger {

namespace {

// More whole digits than this could overflow a sum of a year of amounts.
constexpr std::size_t kMostWholeDigits = 13;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<Cents> amount_in_cents(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  Cents whole = 0;
  std::size_t whole_digits = 0;
  while (whole_digits < text.size() && is_digit(text[whole_digits])) {
    whole = whole * 10 + (text[whole_digits] - '0');
    ++whole_digits;
  }
  if (whole_digits > kMostWholeDigits) return std::nullopt;
  text.remove_prefix(whole_digits);
  Cents fraction = 0;
  std::size_t fraction_digits = 0;
  if (!text.empty() && text.front() == '.') {
    text.remove_prefix(1);
    for (; fraction_digits < text.size() && is_digit(text[fraction_digits]); ++fraction_digits)
      fraction = fraction * 10 + (text[fraction_digits] - '0');
    if (fraction_digits > 2) return std::nullopt;
    text.remove_prefix(fraction_digits);
    // One decimal counts tenths: "3.5" gives fraction 5, scaled to 50, so 350 cents.
    if (fraction_digits == 1) fraction *= 10;
  }
  // Refuses text left after the number and a sign or point with no digit, such as "-" or ".".
  if (!text.empty() || whole_digits + fraction_digits == 0) return std::nullopt;
  const Cents cents = whole * 100 + fraction;
  return negative ? -cents : cents;
}

std::string format_cents(Cents cents) {
  const bool negative = cents < 0;
  // Through unsigned: the most negative value has no positive twin.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  // Example: -5 cents gives magnitude 5, "0." then '0' and '5', so "-0.05".
  std::string out = std::to_string(magnitude / 100) + '.';
  out += static_cast<char>('0' + magnitude % 100 / 10);
  out += static_cast<char>('0' + magnitude % 10);
  return negative ? '-' + out : out;
}

Cents average_cents(Cents total, std::uint64_t count) {
  const auto n = static_cast<Cents>(count);
  const Cents half = n / 2;
  // Adding half the count before dividing rounds: total 7, count 2 gives (7 + 1) / 2 = 4; total -7
  // gives -4.
  return total >= 0 ? (total + half) / n : -((-total + half) / n);
}

}  // namespace ledger
