#pragma once
// The counts and totals of a transaction table by merchant ID: what a
// ledger line says of the records an export run stored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/amount.hpp"

namespace dbase {
class RecordReader;
}

namespace ledger {

struct MerchantTally {
  std::string merchant_id;  // MER_ID without its trailing blanks
  std::uint64_t transactions = 0;
  Cents total = 0;  // CK_AMNT added up; amounts that are not numbers add 0
};

class SalesTally {
 public:
  // One transaction; an amount that is not a number counts it with 0.
  // Returns whether the amount was a number.
  bool add(std::string_view merchant_id, std::string_view amount);
  // In the order the merchants first appeared.
  const std::vector<MerchantTally>& merchants() const { return merchants_; }

 private:
  std::vector<MerchantTally> merchants_;  // few: a linear search is fastest
};

// Where MER_ID and CK_AMNT are in a table's records.
struct TallyFields {
  std::size_t merchant = 0, amount = 0;
};
// Nothing when the table lacks one of them.
std::optional<TallyFields> tally_fields(const dbase::RecordReader& table);

// The tally of the records of table `dos_name` from record `first` (from 1)
// to the last, deleted records left out. A run-time error when the table
// cannot be read; a dbase::TableError when it is not a transaction table.
std::vector<MerchantTally> tally_table(std::string_view dos_name, std::uint32_t first);

}  // namespace ledger
