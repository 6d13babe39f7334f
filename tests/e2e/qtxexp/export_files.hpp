#pragma once
// The files of an export's data root as the tests build and check them.
#include <map>
#include <string>
#include <vector>

namespace qtxtest {

// A transaction line of 29 quoted values; `values` fills the first ones.
std::string line(std::vector<std::string> values, const std::string& ending = "\r\n");

// A daily.txt of a header line and `transactions` lines numbered by their
// SUB_ID from S<first> on: S1, S2, ...
std::string daily_of(int transactions, int first = 1);

// The transaction lines (all but the first) of the host file `file`; 0 when
// it is not there.
int transaction_lines(const std::string& file);

// The shipped template qtxtem.dbf.
std::string template_bytes();

// Every entry below the host folder `root` (testsupport::snapshot), but the
// run lock's file, which stays (holding the last holder's process ID) once
// made.
std::map<std::string, std::string> snapshot(const std::string& root);

// Reads every table in the host folder `dbf_dir` with dbfread (the Python
// package, strict about what it decodes) and checks that each holds exactly
// the records its header counts, ended by the end mark, and that the SUB_IDs
// S1..S<transactions> occur once each over all tables. One line
// "rows=<n> missing=<n> doubled=<n>", after a line for every fault found.
std::string check_tables(const std::string& dbf_dir, int transactions);

// Checks the sales ledger of the data root `root` against the tables of its
// DBF folder `dbf_dir` (host paths): each table's records counted by its
// ledger lines exactly once, every ledger line a sound one naming a table
// that is there. One line for each fault found; "" when there is none.
std::string check_ledger(const std::string& root, const std::string& dbf_dir);

}  // namespace qtxtest
