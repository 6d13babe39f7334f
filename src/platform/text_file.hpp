#pragma once
// Text files as DOS programs write them: lines ended by CR LF (LF alone is
// accepted when reading), and a Ctrl-Z ends the file.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "platform/text.hpp"
#include "platform/unique_fd.hpp"

namespace platform {

// Reads a text file line by line through a large buffer.
class TextReader {
 public:
  // Opens an existing file; a missing or unreadable file is a RuntimeError.
  explicit TextReader(std::string_view dos_name);

  // The next line without its ending, cut to `limit` bytes (the rest of a
  // longer line is skipped, as a DOS readln into a short string does).
  // False at the end of the file or at a Ctrl-Z.
  bool next_line(std::string& line, std::size_t limit = kMaxText);

 private:
  bool fill();
  UniqueFd fd_;
  std::string name_;
  std::string buffer_;
  std::size_t pos_ = 0, end_ = 0;
  bool eof_ = false;
};

// Every line of a text file (see TextReader).
std::vector<std::string> read_text_lines(std::string_view dos_name, std::size_t limit = kMaxText);

// Lines joined with CR LF after each.
std::string join_crlf(const std::vector<std::string>& lines);

// Whether a symbolic link at a file's own name is followed. In the
// sysop's own folders a link he made is: the file is replaced where the
// link leads. In a folder another account can write (the QTX and DBF
// folders) none is: a link there is refused by name, never replaced
// through.
enum class AtLink { Follow, Refuse };

// Whether a replacement flushes its folder after the rename. A caller that
// changes more in the same folder can have it flushed once, after the last
// change (ByCaller), as long as it does so before it relies on any of them.
enum class FolderFlush { Now, ByCaller };

// Replaces a whole file atomically: the bytes are written to a temporary
// beside it (platform/temporary_file.hpp), flushed, and renamed over the
// old one. The new file keeps the old file's permissions; a new file gets
// `new_mode` (0644 unless said). `force_mode` sets the permissions whatever
// the old file had.
void replace_file(std::string_view dos_name, std::string_view bytes,
                  std::optional<mode_t> force_mode = std::nullopt, mode_t new_mode = 0644,
                  AtLink at_link = AtLink::Follow, FolderFlush folder = FolderFlush::Now);

// replace_file in its two steps, for a caller that makes the replacement
// part of a larger change (storage/rollback_journal.hpp). On host paths,
// links already followed or refused: the bytes written and flushed in a
// temporary beside the file, whose path is returned (a failure removes
// it), then renamed over it.
std::string write_replacement(const std::string& host, std::string_view bytes, mode_t mode, const std::string& name);
void put_replacement(const std::string& temp, const std::string& host, const std::string& name,
                     FolderFlush folder = FolderFlush::Now);
// The permissions a replacement of `host` gets: the file's own, or
// `new_mode` when there is none.
mode_t mode_to_keep(const std::string& host, mode_t new_mode = 0644);

// replace_file with the lines joined by CR LF.
void write_text_lines(std::string_view dos_name, const std::vector<std::string>& lines,
                      std::optional<mode_t> force_mode = std::nullopt, AtLink at_link = AtLink::Follow);

}  // namespace platform
