#pragma once
// Amounts of money as the check service writes them into CK_AMNT ("24.50",
// "8", "-3.5"), kept as a whole number of cents so that a year of them adds
// up exactly.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ledger {

using Cents = std::int64_t;

// Blanks at either end are ignored; then an optional minus sign, digits, and
// an optional decimal point with at most two digits after it. Anything else
// (an empty text, a currency sign, a thousands separator, a third decimal)
// is not an amount: nullopt.
std::optional<Cents> amount_in_cents(std::string_view text);

// "1234.50", "-0.05": two decimals, no separators, as spreadsheets read it.
std::string format_cents(Cents cents);

// `total` / `count` rounded half away from zero to the cent; count > 0.
Cents average_cents(Cents total, std::uint64_t count);

}  // namespace ledger
