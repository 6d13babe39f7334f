#pragma once
// What a sysop must look at, found while the ledger and the tables at hand
// are read: a transaction ID in two places (a caller charged twice), an
// amount that is not a number, an entry date that is not the table's day, a
// ledger line or a table that cannot be read. A finding names files, record
// and line numbers only, never a value of a caller's transaction.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sales/transaction_ids.hpp"

namespace sales {

class Findings {
 public:
  // A line of the ledger that is not a ledger line; not counted.
  void damaged_ledger_line(const std::string& ledger, std::size_t line, const std::string& reason);
  // A file that cannot be read or used; `what` says why and what follows.
  void about_file(const std::string& file, const std::string& what);

  // The tables are scanned one after the other: `begin_table` gives each its
  // number for the checks below, which name the table by it; `records` is
  // how many it holds.
  std::uint32_t begin_table(const std::string& file_name, std::uint32_t records);
  // Record `record` of the table being scanned carries this transaction ID
  // (blanks at its end dropped); blank IDs are not compared.
  void transaction_id(std::string_view id, std::uint32_t record);
  void amount_not_a_number(std::uint32_t record);
  void entry_date_not_the_day(std::uint32_t record, const std::string& day);

  bool empty() const;
  // One line each, in a fixed order: the ledger's, then each table's, then
  // the doubled IDs.
  std::vector<std::string> lines() const;

 private:
  using Place = TransactionIds::Place;
  struct TableFindings {
    std::string name;
    std::vector<std::uint32_t> not_amounts;
    std::vector<std::uint32_t> wrong_days;
    std::string day;
  };
  std::vector<std::string> ledger_lines_;
  std::vector<std::string> file_lines_;
  std::vector<TableFindings> tables_;
  TransactionIds ids_;
  // IDs seen more than once, by the place they were first seen: every
  // place after the first.
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<Place>> doubled_;
};

}  // namespace sales
