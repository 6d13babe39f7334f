#pragma once
// A data root to try the editor on: the help file, three vendors with a few
// products, categories, shipping and payment methods each, and the three
// control files, all made through the same file layer the editor uses.
#include <string>
#include <string_view>

namespace app {

// The files the distribution ships that the demo root holds as they are.
struct DemoShippedFiles {
  std::string_view help_file;     // korv_ed.hlp, into the root
  std::string_view qtx_template;  // qtxtem.dbf, into the QTX directory (left out when empty)
  std::string_view sample_daily;  // a day's transactions, as daily.txt into the QTX directory (left out when empty)
};

// Makes the demo root in `dir` (a host directory, made when missing; a
// relative one is taken from the current directory and stored absolute, as
// the control files must name the root wherever the programs run) with the
// shipped files. Does nothing and returns false when `dir` already holds a
// vendor file.
bool make_demo_root(const std::string& dir, const DemoShippedFiles& shipped);

}  // namespace app
