/*
 * Finds the distribution folder by trying the installed data places first and then the dist folder
 * beside the program, and points drive A: at it unless A: is already mapped.
 */
#include "installer/distribution_folder.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/data_files.hpp"

namespace installer {

std::string distribution_folder() {
  namespace fs = std::filesystem;
  std::vector<std::string> places;
  for (const std::string& data : platform::shipped_data_directories()) places.push_back(data + "/dist");
  const std::string bin = platform::program_directory();
  if (!bin.empty()) places.push_back(bin + "/dist");  // the build tree
  for (const std::string& place : places) {
    std::error_code ec;
    if (fs::is_directory(place, ec)) {
      const fs::path real = fs::canonical(place, ec);
      // The first existing place wins, given as its canonical path when resolving succeeds and as
      // found otherwise.
      return ec ? place : real.string();
    }
  }
  // When none exists, the first place is returned so a message can name where the folder was
  // expected; empty only with no places at all.
  return places.empty() ? std::string() : fs::path(places.front()).lexically_normal().string();
}

void map_drive_a_to_distribution() {
  const char* mapped = std::getenv("KORV_DRIVE_A");
  if (mapped != nullptr && *mapped != '\0') return;
  const std::string folder = distribution_folder();
  if (!folder.empty()) ::setenv("KORV_DRIVE_A", folder.c_str(), 1);
}

}  // namespace installer
