#pragma once
// The files of one vendor directory and the default set a new vendor gets.
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

inline constexpr std::string_view kGreetingFileName = "vendname.msg";
inline constexpr std::string_view kShipperTemplateName = "default.shp";
inline constexpr std::string_view kPaymentTemplateName = "default.pay";
inline constexpr std::string_view kDefaultCategory = "New Untitled Category";

// The catalogue files the screens work on and the loaded category list: part
// of the editor's state, bound when a vendor is chosen or its set is made.
struct VendorFiles {
  std::string fpath;     // the vendor directory, with its separator
  std::string prodfile;  // fpath + "koraven.cat"
  std::string shipfile;  // fpath + "koraven.shp"
  std::string payfile;   // fpath + "koraven.pay"
  std::string catfile;   // fpath + "koraven.cgy"
  std::vector<std::string> catagories;  // maxcat is catagories.size()
};

// Points the four file names at `fpath` (which ends with its separator).
void bind_vendor_files(VendorFiles& files, std::string_view fpath);

// Reads the category list from files.catfile into files.catagories.
void load_categories(VendorFiles& files);

// Makes sure the vendor directory `fpath` holds its files: binds the names,
// creates each missing file with its default (the shipper and payment files
// preferably as copies of korvdir's default.shp / default.pay), loads the
// category list, and writes vendname.msg for `vendname` when it is missing.
// A file that exists is never changed.
void filecheck(VendorFiles& files, std::string_view korvdir, std::string_view fpath,
               std::string_view vendname);

// The four lines of vendname.msg, with their CR LF endings.
std::string greeting_bytes(std::string_view vendname);

}  // namespace catalogue
