#pragma once
// A fresh folder for one test, removed afterwards.
#include <string>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(const std::string& name) const;
  // Writes bytes to a file below the folder (folders made as needed).
  void write(const std::string& name, const std::string& bytes) const;
  // The bytes of a file below the folder ("" when missing).
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string owner_;  // the private folder path_ lies in
  std::string path_;
};

}  // namespace testsupport
