#pragma once
// Warnings about the places of callers' bank details that another account
// can get at, and about a run as root. The run goes on after each: they
// are for the sysop to mend.
#include <ostream>
#include <string>

namespace qtxexp {

// A file of transactions (`dos_name`, named `shown` in the warning) that
// another account can read.
void warn_if_file_exposed(const std::string& dos_name, const std::string& shown, std::ostream& err);

// The QTX or DBF directory (`what`), when every account can list or change it.
void warn_if_folder_exposed(const std::string& what, const std::string& dos_folder, std::ostream& err);

// Once, when root runs in a data root (the current directory) that is
// another account's: what the run makes would be root's, out of the
// owner's reach.
void warn_if_root(std::ostream& err);

}  // namespace qtxexp
