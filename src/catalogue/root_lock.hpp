#pragma once
// One editor per data root: two editors on one vendor file would each save
// records by a position the other has moved. The lock is an advisory lock
// on "korv_ed.lck" in the data root, which the kernel drops when the holder
// ends, however it ends, so a lock left by a dead editor never blocks. The
// export and the viewer never take it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <sys/types.h>

#include "platform/failure.hpp"
#include "platform/file_lock.hpp"

namespace catalogue {

inline constexpr std::string_view kEditorLockName = "korv_ed.lck";

// What became of the try.
struct RootLock {
  std::optional<platform::FileLock> lock;  // held while it lives
  bool refused = false;                    // another editor holds the root
  pid_t holder = 0;                        // its process ID, 0 when not known
};

// Takes the lock of the data root `korvdir` (with its separator). A root
// that is not an existing directory is not locked: start-up then ends with
// its own message (no help file).
RootLock lock_data_root(std::string_view korvdir);

// What ends a refused start, with exit code 1: "<program>: the data root
// <root> is being edited by process <pid>; ...".
platform::Failure root_in_use(std::string_view program, std::string_view korvdir, pid_t holder);

// Plays back the rollback journals that a bulk change ended by a kill left
// beside the vendor file and the record files of every listed vendor (and
// the single catalogue's), and removes vendor directories left unfinished,
// so the store program reads whole files from the editor's start on.
// Returns the files whose change was played back.
std::vector<std::string> recover_data_root(std::string_view korvdir);

}  // namespace catalogue
