#include "catalogue/vendor_create.hpp"

#include <dirent.h>

#include <filesystem>
#include <vector>

#include "catalogue/file_set.hpp"
#include "catalogue/record_files.hpp"
#include "catalogue/vendor_file.hpp"
#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/files.hpp"

namespace catalogue {

namespace {

constexpr std::string_view kUnfinishedPrefix = ".korvnew-";

std::string without_separator(std::string dir) {
  if (!dir.empty()) dir.pop_back();
  return dir;
}

void remove_tree(const std::string& host) {
  std::error_code ignored;
  std::filesystem::remove_all(host, ignored);
}

}  // namespace

VendorDirState vendor_dir_state(std::string_view korvdir, std::string_view code) {
  const std::string dir = vendor_dir(korvdir, code);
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
  remove_tree(host_staging);
  try {
    platform::make_dir(staging);
    platform::make_dir(staging_dir + "invoice");
    // Its own file names: the screens keep working on the active vendor.
    VendorFiles files;
    filecheck(files, korvdir, staging_dir, vendname);
  } catch (...) {
    remove_tree(host_staging);
    throw;
  }
  const std::string final_dir = without_separator(vendor_dir(korvdir, code));
  const std::string host_final = platform::host_path(final_dir);
  try {
    platform::rename_host(host_staging, host_final, final_dir);
  } catch (...) {
    remove_tree(host_staging);
    throw;
  }
  try {
    platform::sync_dir(platform::host_path(korvdir), final_dir);
  } catch (...) {
    // Just put in place by us and holding nothing else: taken back whole.
    remove_tree(host_final);
    throw;
  }
}

void remove_unfinished_vendor_dirs(std::string_view korvdir) {
  const std::string root = platform::host_path(korvdir);
  DIR* d = ::opendir(root.empty() ? "." : root.c_str());
  if (d == nullptr) return;
  std::vector<std::string> doomed;
  while (dirent* e = ::readdir(d)) {
    std::string_view name = e->d_name;
    if (name.starts_with(kUnfinishedPrefix)) doomed.emplace_back(name);
  }
  ::closedir(d);
  for (const std::string& name : doomed) remove_tree(platform::host_path(vendor_dir(korvdir, name)));
}

}  // namespace catalogue
