#include "korvcat/catalogue_io.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "catalogue/category_list.hpp"
#include "catalogue/vendor_code.hpp"
#include "catalogue/vendor_file.hpp"
#include "platform/dos_path.hpp"
#include "platform/fatal_error.hpp"
#include "platform/fd_io.hpp"
#include "platform/files.hpp"
#include "platform/runtime_error.hpp"
#include "platform/link_target.hpp"
#include "platform/record_file.hpp"
#include "platform/rollback_journal.hpp"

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

std::optional<std::string> table_file(const Table& table, const std::string& fpath, std::ostream& err) {
  std::string name = fpath + std::string(table.file_name);
  if (platform::file_exists(name)) return name;
  err << "korvcat: no " << name << "\n";
  return std::nullopt;
}

void scan_records(const Table& table, const std::string& fpath, const std::function<void(std::string_view)>& visit) {
  const std::string name = fpath + std::string(table.file_name);
  // Playing a journal back here could undo an editor's change under way.
  const std::string host = platform::host_path(name);
  if (platform::file_exists(platform::journal_name(platform::follow_links(host))))
    throw platform::FatalError(
        "a change to " + name + " is under way or never finished; try again after the editor or import ends", 1);
  const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) platform::throw_os_error(errno, name);
  // About 256 KB of whole records: the buffer stays in the processor cache.
  std::string piece(std::max<std::size_t>(1, (std::size_t{1} << 18) / table.record_size) * table.record_size, '\0');
  try {
    for (;;) {
      const std::size_t got = platform::read_full(fd, piece.data(), piece.size(), name);
      const std::size_t whole = got - got % table.record_size;  // whole records only
      if (whole > 0) visit(std::string_view(piece).substr(0, whole));
      if (got < piece.size()) break;
    }
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

std::vector<std::string> read_table(const Table& table, const std::string& fpath, bool for_change) {
  const std::string name = fpath + std::string(table.file_name);
  if (table.kind == TableKind::Categories) return catalogue::read_categories(name);
  std::string all;
  if (for_change) {
    const platform::RecordFile file = platform::RecordFile::open(name, table.record_size);
    all = file.read_range(0, file.count());
  } else {
    scan_records(table, fpath, [&](std::string_view records) { all += records; });
  }
  std::vector<std::string> out;
  for (std::size_t at = 0; at + table.record_size <= all.size(); at += table.record_size)
    out.push_back(all.substr(at, table.record_size));
  return out;
}

}  // namespace korvcat
