#pragma once
// A table that cannot be used as a dBase III table: not one, damaged, or
// lacking a field the caller needs. Input/output failures of the table file
// are run-time errors (platform::RuntimeError) instead.
#include <stdexcept>
#include <string>

namespace dbase {

class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace dbase
