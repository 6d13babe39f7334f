#pragma once
// The directory of a new vendor, made all or nothing: it is built under a
// private name beside its place (".korvnew-" + code, which no vendor code
// can be) and renamed into place once it holds everything. A full disk or
// any other failure part-way removes what was built; a kill part-way leaves
// only the private folder, which the next New Vendor of that code or the
// next start of the editor removes.
#include <string>
#include <string_view>

namespace catalogue {

// What New Vendor finds under the data root for a code.
enum class VendorDirState {
  Missing,     // nothing of that name: it is made
  Complete,    // a directory holding every catalogue file (record_files.hpp): taken over
  Incomplete,  // a file, or a directory that lacks one of them: refused
};

VendorDirState vendor_dir_state(std::string_view korvdir, std::string_view code);

// Makes korvdir + code with its "invoice" folder and the default file set
// for `vendname` (catalogue/file_set.hpp). Nothing of it is left when it
// fails; the RuntimeError goes on to the caller.
void make_vendor_directory(std::string_view korvdir, std::string_view code, std::string_view vendname);

// Removes the private folders of vendor directories that were never
// finished (the process was killed while making them).
void remove_unfinished_vendor_dirs(std::string_view korvdir);

}  // namespace catalogue
