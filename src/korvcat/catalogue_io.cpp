#include "korvcat/catalogue_io.hpp"

#include "catalogue/category_list.hpp"
#include "catalogue/vendor_code.hpp"
#include "catalogue/vendor_file.hpp"
#include "platform/files.hpp"
#include "platform/record_file.hpp"

namespace korvcat {

std::optional<std::string> vendor_directory(std::string_view korvdir, std::string_view code, std::ostream& err) {
  if (!platform::file_exists(catalogue::vendor_file_name(korvdir))) {
    err << "korvcat: no vendor file " << catalogue::vendor_file_name(korvdir) << "\n";
    return std::nullopt;
  }
  const std::optional<catalogue::FoundVendor> found = catalogue::find_vendor(korvdir, code);
  if (!found) {
    err << "korvcat: no vendor " << code << " in " << catalogue::vendor_file_name(korvdir) << "\n";
    return std::nullopt;
  }
  const std::string plain = found->record.code();
  if (!catalogue::valid_vendor_code(plain)) {
    err << "korvcat: vendor " << code << " has a code that is not a plain directory name\n";
    return std::nullopt;
  }
  return catalogue::vendor_dir(korvdir, plain);
}

std::vector<std::string> read_table(const Table& table, const std::string& fpath) {
  const std::string name = fpath + std::string(table.file_name);
  if (table.kind == TableKind::Categories) return catalogue::read_categories(name);
  const platform::RecordFile file = platform::RecordFile::open(name, table.record_size);
  const std::string all = file.read_range(0, file.count());
  std::vector<std::string> out;
  for (std::size_t at = 0; at + table.record_size <= all.size(); at += table.record_size)
    out.push_back(all.substr(at, table.record_size));
  return out;
}

}  // namespace korvcat
