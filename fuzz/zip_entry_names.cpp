// links: korv_installer
// Any bytes as the name of an archive entry: a name that is accepted has
// only plain components, so the path built from them stays inside the folder
// it is unpacked into; a name that is refused says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "installer/entry_name.hpp"
#include "platform/failure.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view name(reinterpret_cast<const char*>(data), size);
  // An archive hands its names over as C strings.
  name = name.substr(0, name.find('\0'));
  installer::EntryPath path;
  try {
    path = installer::split_entry(name);
  } catch (const platform::Failure& refused) {
    if (std::string_view(refused.what()).empty()) std::abort();
    return 0;
  }
  if (path.parts.empty()) std::abort();
  std::filesystem::path inside("base");
  for (const std::string& part : path.parts) {
    if (part.empty() || part == "." || part == "..") std::abort();
    for (char c : part)
      if (installer::is_separator(c)) std::abort();
    inside /= part;
  }
  // Each component is opened inside the one before it, so this is where the
  // entry lands: never beside or above the folder.
  const std::string landed = inside.lexically_normal().string();
  if (landed.rfind("base/", 0) != 0) std::abort();
  return 0;
}
