#pragma once
// A table that cannot be used as a dBase III table: not one, damaged, or
// lacking a field the caller needs. Input/output failures of the table file
// are run-time errors (platform::RuntimeError) instead.
//
// Every program that reads a table catches it where it knows what the
// table is for (the export stops with its own code, the sales report lists
// the table among its findings, the ledger is not written); one that
// reaches run_program is a table a program relied on unchecked: an
// internal error.
#include <string>

#include "platform/failure.hpp"

namespace dbase {

class TableError : public platform::InternalError {
 public:
  using platform::InternalError::InternalError;
};

}  // namespace dbase
