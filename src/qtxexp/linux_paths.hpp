#pragma once
// The run's messages name the files of the QTX and DBF directories by the
// DOS paths of qtx.ctl; the sysop looks for them on Linux. Every message
// line that names one gets the Linux path it maps to beside it.
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace qtxexp {

// `line` with " (/linux/path)" after each DOS path that starts with one of
// `dos_folders` (", /linux/path" inside parentheses). A folder that is its
// own Linux path ("/srv/koraven/QTX/") gets nothing.
std::string add_linux_paths(std::string_view line, const std::vector<std::string>& dos_folders);

// A stream that passes each whole line through add_linux_paths on its way
// to `target`; a last line without its end goes when the stream does.
class LinuxPathsStream : public std::ostream {
 public:
  LinuxPathsStream(std::ostream& target, std::vector<std::string> dos_folders);
  ~LinuxPathsStream() override;

 private:
  class Buffer : public std::streambuf {
   public:
    Buffer(std::ostream& target, std::vector<std::string> dos_folders)
        : target_(target), folders_(std::move(dos_folders)) {}
    void finish();

   protected:
    int_type overflow(int_type c) override;
    int sync() override;

   private:
    std::ostream& target_;
    std::vector<std::string> folders_;
    std::string line_;
  };
  Buffer buffer_;
};

}  // namespace qtxexp
