// The list of the catalogue's files: every row whole and its own, and the
// names a file set gives its files.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "catalogue/record_files.hpp"

namespace {

using namespace catalogue;

TEST(RecordFiles, EveryRowIsWholeAndItsOwn) {
  std::set<std::string_view> names, file_names;
  std::set<int> codes;
  for (const CatalogueFile* file : kCatalogueFiles) {
    SCOPED_TRACE(std::string(file->name));
    EXPECT_TRUE(names.insert(file->name).second) << "a name twice";
    EXPECT_TRUE(file_names.insert(file->file_name).second) << "a file name twice";
    ASSERT_FALSE(file->fields.empty());
    ASSERT_NE(file->first_content, nullptr);

    if (file->record_size == 0) {
      EXPECT_EQ(file->new_record, nullptr) << "a text file has lines, no records";
    } else {
      // The fields follow one another to the record's end.
      std::size_t at = 0;
      for (const FieldLayout& f : file->fields) {
        EXPECT_EQ(f.offset, at) << f.name;
        at += f.size;
      }
      EXPECT_EQ(at, file->record_size);
      ASSERT_NE(file->new_record, nullptr);
      EXPECT_EQ(file->new_record().size(), file->record_size);
      EXPECT_EQ(file->first_content().size() % file->record_size, 0u);
      EXPECT_LE(file->most_records, kMaxRecords);
    }

    for (const FileMenuItem& item : {file->menu.edit, file->menu.sort}) {
      if (item.text.empty()) continue;
      EXPECT_NE(item.code, 0) << item.text;
      EXPECT_TRUE(codes.insert(item.code).second) << item.text << ": a code twice";
    }
    EXPECT_EQ(file->sort != nullptr, !file->menu.sort.text.empty()) << "a Sort item sorts";
  }
  // The first file's items have no bar before them to join.
  EXPECT_FALSE(kCatalogueFiles.front()->menu.bar.empty());
  EXPECT_EQ(catalogue_file_named("vendors"), nullptr);
  for (const CatalogueFile* file : kCatalogueFiles) EXPECT_EQ(catalogue_file_named(file->name), file);
}

TEST(RecordFiles, AFileIsNamedByItsMemberOfTheSetOrFromItsDirectory) {
  VendorFiles files;
  CatalogueFile unbound = kShipperFile;
  unbound.bound = nullptr;
  EXPECT_EQ(file_in(files, kShipperFile), "");
  EXPECT_EQ(file_in(files, unbound), "") << "a set that names no directory names no file";

  bind_vendor_files(files, "/srv/koraven/ACME/");
  EXPECT_EQ(files.shipfile, "/srv/koraven/ACME/koraven.shp");
  EXPECT_EQ(file_in(files, unbound), "/srv/koraven/ACME/koraven.shp");
  for (const CatalogueFile* file : kCatalogueFiles)
    EXPECT_EQ(file_in(files, *file), "/srv/koraven/ACME/" + std::string(file->file_name)) << file->name;

  // A name set by hand (another file of the same kind) is the one used.
  files.shipfile = "/tmp/other.shp";
  EXPECT_EQ(file_in(files, kShipperFile), "/tmp/other.shp");
}

}  // namespace
