#pragma once
// Owns one open directory listing (a DIR*) and closes it when it goes, as
// UniqueFd does for a descriptor.
#include <dirent.h>

#include <string>
#include <utility>

namespace platform {

class UniqueDir {
 public:
  UniqueDir() = default;
  explicit UniqueDir(DIR* dir) : dir_(dir) {}
  ~UniqueDir() { reset(); }
  UniqueDir(UniqueDir&& other) noexcept : dir_(std::exchange(other.dir_, nullptr)) {}
  UniqueDir& operator=(UniqueDir&& other) noexcept {
    if (this != &other) {
      reset();
      dir_ = std::exchange(other.dir_, nullptr);
    }
    return *this;
  }
  UniqueDir(const UniqueDir&) = delete;
  UniqueDir& operator=(const UniqueDir&) = delete;

  DIR* get() const { return dir_; }
  bool valid() const { return dir_ != nullptr; }
  void reset(DIR* dir = nullptr) {
    if (dir_ != nullptr) ::closedir(dir_);
    dir_ = dir;
  }

 private:
  DIR* dir_ = nullptr;
};

// The folder at the host path `host` ("" is the current one), open for
// listing; empty, with errno set, when it cannot be opened.
UniqueDir open_dir(const std::string& host);

// A listing of the folder open as `dirfd`, on a descriptor of its own: the
// caller keeps `dirfd`. Empty, with errno set, when it cannot be opened.
UniqueDir open_dir_at(int dirfd);

}  // namespace platform
