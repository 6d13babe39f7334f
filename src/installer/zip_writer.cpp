/*
 * Builds a zip archive with libzip from in-memory entries. Each entry gets a Unix type and mode in
 * its external attributes and one fixed DOS timestamp. Any libzip failure after the open goes
 * through fail, which takes the reason, discards the unfinished archive and throws RuntimeError
 * with EIO and the archive path.
 */
#include "installer/zip_writer.hpp"

#include <sys/stat.h>
#include <zip.h>

#include <cerrno>

#include "platform/runtime_error.hpp"

namespace installer {

namespace {

// 1 January 2026, 00:00, as MS-DOS stamps a file.
constexpr zip_uint16_t kDosDate = ((2026 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;

[[noreturn]] void fail(zip_t* za, const std::string& archive) {
  std::string reason = zip_error_strerror(zip_get_error(za));
  zip_discard(za);
  throw platform::RuntimeError(EIO, archive, reason);
}

zip_uint32_t unix_attributes(ZipEntry::Kind kind) {
  switch (kind) {
    // The Unix type and mode sit in the upper 16 bits of the external attributes, which is where
    // the unpacker's symbolic-link test shifts them back from.
    case ZipEntry::Kind::Directory: return (S_IFDIR | 0755u) << 16;
    case ZipEntry::Kind::Symlink: return (S_IFLNK | 0777u) << 16;
    case ZipEntry::Kind::File: break;
  }
  return (S_IFREG | 0644u) << 16;
}

}  // namespace

void write_zip(const std::string& archive, const std::vector<ZipEntry>& entries) {
  int err = 0;
  zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (za == nullptr) {
    zip_error_t error;
    zip_error_init_with_code(&error, err);
    std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw platform::RuntimeError(EIO, archive, reason);
  }
  for (const ZipEntry& e : entries) {
    zip_int64_t index = -1;
    if (e.kind == ZipEntry::Kind::Directory) {
      index = zip_dir_add(za, e.name.c_str(), ZIP_FL_ENC_RAW);
    } else {
      // The bytes stay alive in `entries` until the archive is closed.
      zip_source_t* src = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
      if (src == nullptr) fail(za, archive);
      index = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
      if (index < 0) {
        // A source whose add failed still belongs to the caller, so it is freed here before fail
        // discards the archive.
        zip_source_free(src);
        fail(za, archive);
      }
    }
    // Only a failed directory add reaches this check, since a failed file add has already thrown
    // above.
    if (index < 0) fail(za, archive);
    const auto i = static_cast<zip_uint64_t>(index);
    if (zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, unix_attributes(e.kind)) < 0 ||
        zip_file_set_dostime(za, i, kDosTime, kDosDate, 0) < 0)
      fail(za, archive);
  }
  if (zip_close(za) < 0) fail(za, archive);
}

}  // namespace installer
