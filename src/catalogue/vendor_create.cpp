/*
 * A vendor directory is built under a staging name, filled, renamed into place, and then the root
 * is synced. One UndoOnFailure guard removes the staging tree until the rename succeeds, and a
 * second removes the final tree until the sync succeeds; each is dismissed once its step is done.
 * remove_unfinished_vendor_dirs deletes every root entry that carries the staging prefix.
 * vendor_dir_state checks first that the name exists, then that each catalogue file is present.
 */
#include "catalogue/vendor_create.hpp"

#include <filesystem>
#include <vector>

#include "catalogue/file_set.hpp"
#include "catalogue/record_files.hpp"
#include "catalogue/vendor_file.hpp"
#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/files.hpp"
#include "platform/undo_on_failure.hpp"
#include "platform/unique_dir.hpp"

namespace catalogue {

namespace {

constexpr std::string_view kUnfinishedPrefix = ".korvnew-";

std::string without_separator(std::string dir) {
  // vendor_dir ends in a separator; dropping it gives the directory's own path. An empty string
  // stays empty.
  if (!dir.empty()) dir.pop_back();
  return dir;
}

void remove_tree(const std::string& host) {
  std::error_code ignored;
  // Errors are ignored: a tree that is already gone is the wanted result.
  std::filesystem::remove_all(host, ignored);
}

}  // namespace

VendorDirState vendor_dir_state(std::string_view korvdir, std::string_view code) {
  const std::string dir = vendor_dir(korvdir, code);
  // Tests the name whatever it is, so a plain file of that name lacks the catalogue files and
  // reads as Incomplete.
  if (!platform::file_exists(without_separator(dir))) return VendorDirState::Missing;
  // A directory complete enough to take over holds every catalogue file.
  for (const CatalogueFile* file : kCatalogueFiles)
    if (!platform::file_exists(dir + std::string(file->file_name))) return VendorDirState::Incomplete;
  return VendorDirState::Complete;
}

void make_vendor_directory(std::string_view korvdir, std::string_view code, std::string_view vendname) {
  const std::string staging_dir = vendor_dir(korvdir, std::string(kUnfinishedPrefix) + std::string(code));
  const std::string staging = without_separator(staging_dir);
  const std::string host_staging = platform::host_path(staging);
  // A staging tree left by a killed run is removed first, so make_dir does not find the name
  // already taken.
  remove_tree(host_staging);
  platform::UndoOnFailure remove_staging([&] { remove_tree(host_staging); });
  platform::make_dir(staging);
  platform::make_dir(staging_dir + "invoice");
  // Its own file names: the screens keep working on the active vendor.
  VendorFiles files;
  filecheck(files, korvdir, staging_dir, vendname);
  const std::string final_dir = without_separator(vendor_dir(korvdir, code));
  const std::string host_final = platform::host_path(final_dir);
  // The rename happens only after filecheck has built the whole file set.
  platform::rename_host(host_staging, host_final, final_dir);
  remove_staging.dismiss();
  // Just put in place by us and holding nothing else: taken back whole.
  platform::UndoOnFailure remove_final([&] { remove_tree(host_final); });
  platform::sync_dir(platform::host_path(korvdir), final_dir);
  remove_final.dismiss();
}

void remove_unfinished_vendor_dirs(std::string_view korvdir) {
  const std::string root = platform::host_path(korvdir);
  const platform::UniqueDir d = platform::open_dir(root);
  if (!d.valid()) return;
  std::vector<std::string> doomed;
  while (const dirent* e = ::readdir(d.get())) {
    std::string_view name = e->d_name;
    // Names are collected and removed only after the listing ends, so the directory is not changed
    // while readdir walks it.
    if (name.starts_with(kUnfinishedPrefix)) doomed.emplace_back(name);
  }
  for (const std::string& name : doomed) remove_tree(platform::host_path(vendor_dir(korvdir, name)));
}

}  // namespace catalogue
