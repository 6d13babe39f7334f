/*
 * Resolves a catalogue file's name in a vendor's file set, opens it with its record size, inserts
 * its new-record bytes, and looks up a row by korvcat's name.
 */
#include "catalogue/record_files.hpp"

namespace catalogue {

std::string file_in(const VendorFiles& files, const CatalogueFile& file) {
  if (file.bound != nullptr) return files.*file.bound;
  // With no directory the name stays empty instead of becoming the bare file name.
  return files.fpath.empty() ? std::string() : files.fpath + std::string(file.file_name);
}

storage::RecordFile open_in(const VendorFiles& files, const CatalogueFile& file) {
  return storage::RecordFile::open(file_in(files, file), file.record_size);
}

void insert_new_record(storage::RecordFile& records, const CatalogueFile& file, std::size_t position) {
  insert_record(records, position, file.new_record());
}

const CatalogueFile* catalogue_file_named(std::string_view name) {
  for (const CatalogueFile* file : kCatalogueFiles)
    if (file->name == name) return file;
  return nullptr;
}

}  // namespace catalogue
