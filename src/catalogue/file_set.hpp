#pragma once
// The files of one vendor directory and the default set a new vendor gets.
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

inline constexpr std::string_view kGreetingFileName = "vendname.msg";
inline constexpr std::string_view kDefaultCategory = "New Untitled Category";

// The catalogue files the screens work on and the loaded category list: part
// of the editor's state, bound when a vendor is chosen or its set is made.
// The files themselves are those of catalogue/record_files.hpp, whose rows
// say which member names each.
struct VendorFiles {
  std::string fpath;  // the vendor directory, with its separator
  std::string prodfile;
  std::string shipfile;
  std::string payfile;
  std::string catfile;
  std::vector<std::string> catagories;  // maxcat is catagories.size()
};

// Points the files' names at `fpath` (which ends with its separator).
void bind_vendor_files(VendorFiles& files, std::string_view fpath);

// Reads the category list from files.catfile into files.catagories.
void load_categories(VendorFiles& files);

// Makes sure the vendor directory `fpath` holds its files: binds the names,
// creates each missing file of the list with its first content (preferably
// as a copy of its template in korvdir, default.shp / default.pay, when it
// has one), loads the category list, and writes vendname.msg for `vendname`
// when it is missing. A file that exists is never changed.
void filecheck(VendorFiles& files, std::string_view korvdir, std::string_view fpath,
               std::string_view vendname);

// The four lines of vendname.msg, with their CR LF endings.
std::string greeting_bytes(std::string_view vendname);

}  // namespace catalogue
