#include "qtxexp/transaction_table.hpp"

namespace qtxexp {

std::vector<dbase::Field> transaction_fields() { return {kTransactionFields.begin(), kTransactionFields.end()}; }

std::string template_bytes() {
  // A fixed date keeps the shipped file reproducible; the first run that
  // stores records dates its table anew.
  return dbase::empty_table(transaction_fields(), dbase::UpdateDate{2025, 1, 1});
}

}  // namespace qtxexp
