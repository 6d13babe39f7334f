/*
 * Creates a folder with the given mode when its DOS name does not exist yet. An EEXIST from mkdir,
 * for a folder made in the meantime, is not an error.
 */
#include "platform/private_folder.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/dos_path.hpp"
#include "platform/files.hpp"
#include "platform/runtime_error.hpp"

namespace platform {

void make_folder_if_missing(std::string_view dos_name, unsigned mode) {
  if (file_exists(dos_name)) return;
  if (::mkdir(host_path(dos_name).c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
    throw_os_error(errno, std::string(dos_name));
}

}  // namespace platform
