// links: korv_catalogue
// Any bytes as a category list: every name is read (none longer than 36
// characters), and saving the list and reading it again gives the same names,
// so a save never loses or alters what the sysop did not change.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/category_list.hpp"

namespace {

// A folder of its own for the whole run, removed when the program ends.
struct ScratchList {
  ScratchList() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korv_fuzz_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
    name = dir + "/koraven.cgy";
  }
  ~ScratchList() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir, name;
};

const std::string& list_file() {
  static const ScratchList scratch;
  return scratch.name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(list_file(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const std::vector<std::string> names = catalogue::read_categories(list_file());
  for (const std::string& n : names)
    if (n.size() > catalogue::kCategoryLineLimit) std::abort();
  catalogue::catsave(list_file(), names);
  if (catalogue::read_categories(list_file()) != names) std::abort();
  return 0;
}
