#pragma once
// The fields of the day's transaction table, as the template qtxtem.dbf
// holds them: the 29 values of a transaction line in line order, then the
// two fields the export leaves blank.
//
// The widths are wide enough for what the check service sends: identifiers
// of its own (merchant 5, the others 10), names and addresses as a check
// prints them, a US state code, ZIP+4, a phone as "(nnn) nnn-nnnn", the
// 9-digit routing number, a social security number with its dashes, and an
// amount with its decimal point. A longer value is cut at the width.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "dbase/dbf_format.hpp"

namespace qtxexp {

inline constexpr std::size_t kLineFields = 29;

// Type 'C' text, 'D' date. The offsets stay 0: a table read gets its own.
inline constexpr std::array<dbase::Field, kLineFields + 2> kTransactionFields{{
    {"MER_ID", 'C', 5},      {"SUB_ID", 'C', 10},    {"WA_ID", 'C', 10},     {"TRANS_ID", 'C', 10},
    {"ENTRY_DATE", 'D', 8},  {"TYPE_ACCT", 'C', 10}, {"COMP_NAME", 'C', 40}, {"F_NAME1", 'C', 20},
    {"L_NAME1", 'C', 25},    {"F_NAME2", 'C', 20},   {"L_NAME2", 'C', 25},   {"ADDRESS", 'C', 40},
    {"CITY", 'C', 25},       {"STATE", 'C', 2},      {"ZIPCODE", 'C', 10},   {"PHONE", 'C', 14},
    {"AUTH_NAME", 'C', 40},  {"CK_DATE", 'D', 8},    {"CK_NUMBER", 'C', 10}, {"CK_AMNT", 'C', 12},
    {"CK_ABA", 'C', 9},      {"CK_ACCT", 'C', 20},   {"CK_MEMO", 'C', 40},   {"CK_DLNUM", 'C', 20},
    {"CK_SSNUM", 'C', 11},   {"CK_VERIFY", 'C', 10}, {"CK_GUAR", 'C', 10},   {"WA_CARD", 'C', 20},
    {"ENTERED_BY", 'C', 10}, {"SYS1", 'C', 10},      {"SYS2", 'C', 10},
}};

// The two fields after the line's, left blank.
inline constexpr std::size_t kSys1 = kLineFields;
inline constexpr std::size_t kSys2 = kLineFields + 1;

// The bytes of one record of the template's layout (deletion flag included).
constexpr std::size_t transaction_record_length() {
  std::size_t n = 1;
  for (const dbase::Field& f : kTransactionFields) n += f.width;
  return n;
}

// The size of the header of the template.
constexpr std::size_t transaction_header_length() {
  return dbase::kFileHeaderSize + dbase::kDescriptorSize * kTransactionFields.size() + 1;
}

std::vector<dbase::Field> transaction_fields();

// The bytes of qtxtem.dbf: the empty table, dated as the template ships.
std::string template_bytes();

}  // namespace qtxexp
