#include "qtxexp/transaction_table.hpp"

namespace qtxexp {

std::vector<dbase::Field> transaction_fields() {
  std::vector<dbase::Field> fields;
  for (const TableField& f : kTransactionFields) {
    dbase::Field field;
    field.name = f.name;
    field.type = f.type;
    field.width = static_cast<std::uint8_t>(f.width);
    fields.push_back(field);
  }
  return fields;
}

std::string template_bytes() {
  // A fixed date keeps the shipped file reproducible; the first run that
  // stores records dates its table anew.
  return dbase::empty_table(transaction_fields(), dbase::UpdateDate{2025, 1, 1});
}

}  // namespace qtxexp
