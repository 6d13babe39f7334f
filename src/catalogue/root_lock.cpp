/*
 * Guards a data root with the editor lock and, at start-up, plays back bulk changes that a kill
 * interrupted. lock_data_root leaves both the lock and `refused` empty for a root that is not an
 * existing directory, so callers tell "not locked" from "refused" by the flag. recover_data_root
 * clears unfinished vendor directories and recovers the vendor file before reading the vendor list
 * from it, so that list is read from whole records.
 */
#include "catalogue/root_lock.hpp"

#include "catalogue/record_files.hpp"
#include "catalogue/vendor_code.hpp"
#include "catalogue/vendor_create.hpp"
#include "catalogue/vendor_file.hpp"
#include "platform/dos_path.hpp"
#include "platform/files.hpp"
#include "platform/link_target.hpp"
#include "storage/rollback_journal.hpp"

namespace catalogue {

RootLock lock_data_root(std::string_view korvdir) {
  RootLock out;
  // Neither locked nor refused: the caller's own start-up check reports this root.
  if (korvdir.empty() || !platform::is_directory(korvdir)) return out;
  out.lock = platform::FileLock::try_acquire(platform::fixpath(korvdir) + std::string(kEditorLockName),
                                             &out.holder);
  out.refused = !out.lock;
  return out;
}

platform::Failure root_in_use(std::string_view program, std::string_view korvdir, pid_t holder) {
  // A holder of 0 or less is not known, so the message names no process.
  std::string who = holder > 0 ? "process " + std::to_string(holder) : "another process";
  return platform::Failure(program,
                           "the data root " + std::string(korvdir) + " is being edited by " + who +
                               "; only one editor at a time can work on it.",
                           1);
}

namespace {

void recover(const std::string& dos_name, std::vector<std::string>& played_back) {
  // The journal is looked for beside the file the links lead to. Only files whose journal was
  // played back are listed.
  if (storage::recover_journal(platform::follow_links(platform::host_path(dos_name)), dos_name))
    played_back.push_back(dos_name);
}

// The record files' journals; a text file is only ever replaced whole (the
// category list with the product file's change, whose journal puts it back).
void recover_vendor_dir(const std::string& dir, std::vector<std::string>& played_back) {
  for (const CatalogueFile* file : kCatalogueFiles)
    if (file->record_size != 0) recover(dir + std::string(file->file_name), played_back);
}

}  // namespace

std::vector<std::string> recover_data_root(std::string_view korvdir) {
  std::vector<std::string> played_back;
  catalogue::remove_unfinished_vendor_dirs(korvdir);
  const std::string vendor_file = catalogue::vendor_file_name(korvdir);
  recover(vendor_file, played_back);
  // With no vendor file there are no vendor directories to walk.
  if (!platform::file_exists(vendor_file)) return played_back;
  // The products directory is recovered even when no vendor record names it.
  recover_vendor_dir(catalogue::vendor_dir(korvdir, catalogue::kProductsDir), played_back);
  for (const catalogue::VendorEntry& v : catalogue::read_vendors(korvdir))
    if (catalogue::valid_vendor_code(v.code)) recover_vendor_dir(catalogue::vendor_dir(korvdir, v.code), played_back);
  return played_back;
}

}  // namespace catalogue
