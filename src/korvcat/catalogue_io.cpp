/*
 * Finds a vendor's directory and a table's files under a data root, tells whether a journal sits
 * beside a file, and streams a table's records to a caller. Each lookup that cannot go on throws
 * through not_done, so the command ends there and callers need no error returns. scan_records
 * reads with a bounded buffer and hands the visitor only whole records.
 */
#include "korvcat/catalogue_io.hpp"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

#include "catalogue/product_record.hpp"
#include "catalogue/vendor_code.hpp"
#include "catalogue/vendor_file.hpp"
#include "platform/dos_path.hpp"
#include "platform/failure.hpp"
#include "platform/fd_io.hpp"
#include "platform/files.hpp"
#include "platform/link_target.hpp"
#include "platform/open_regular.hpp"
#include "platform/runtime_error.hpp"
#include "platform/unique_fd.hpp"
#include "storage/rollback_journal.hpp"

namespace korvcat {

namespace {

// Every failure here carries exit code 1.
[[noreturn]] void not_done(const std::string& message) { throw platform::Failure("korvcat", message, 1); }

}  // namespace

std::string vendor_directory(std::string_view korvdir, std::string_view code) {
  if (!platform::file_exists(catalogue::vendor_file_name(korvdir)))
    not_done("no vendor file " + catalogue::vendor_file_name(korvdir));
  const std::optional<catalogue::FoundVendor> found = catalogue::find_vendor(korvdir, code);
  if (!found) not_done("no vendor " + std::string(code) + " in " + catalogue::vendor_file_name(korvdir));
  // The code comes from the decoded record, not from the argument, and is checked again because it
  // becomes a directory name joined to korvdir.
  const std::string plain = found->record.code();
  if (!catalogue::valid_vendor_code(plain))
    not_done("vendor " + std::string(code) + " has a code that is not a plain directory name");
  return catalogue::vendor_dir(korvdir, plain);
}

std::string table_file(const Table& table, const std::string& fpath) {
  std::string name = fpath + std::string(table.file_name);
  if (!platform::file_exists(name)) not_done("no " + name);
  return name;
}

std::optional<std::string> pending_change(const Table& table, const std::string& fpath) {
  const std::string name =
      fpath + std::string(table.kind == TableKind::Categories ? catalogue::kProductFileName : table.file_name);
  if (!platform::file_exists(name)) return std::nullopt;
  // The journal's name is built from the host path with links followed, so a table reached through
  // a symlink is matched with the journal beside its real target.
  if (!platform::file_exists(storage::journal_name(platform::follow_links(platform::host_path(name)))))
    return std::nullopt;
  return name;
}

void scan_records(const Table& table, const std::string& fpath, const std::function<void(std::string_view)>& visit) {
  const std::string name = fpath + std::string(table.file_name);
  const std::string host = platform::host_path(name);
  const platform::UniqueFd fd(platform::open_regular_or_fail(host, O_RDONLY, name));
  // About 256 KB of whole records: the buffer stays in the processor cache.
  std::string piece(std::max<std::size_t>(1, (std::size_t{1} << 18) / table.record_size) * table.record_size, '\0');
  for (;;) {
    const std::size_t got = platform::read_full(fd.get(), piece.data(), piece.size(), name);
    // Trailing bytes short of a record are dropped. A file that fills the buffer exactly ends with
    // one more read of 0 bytes, which visits nothing.
    const std::size_t whole = got - got % table.record_size;  // whole records only
    if (whole > 0) visit(std::string_view(piece).substr(0, whole));
    if (got < piece.size()) break;
  }
}

}  // namespace korvcat
