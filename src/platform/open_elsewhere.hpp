#pragma once
// Whether a file is still open in another process: a file another program
// appends to may be read to its end only once no writer holds it.
#include <sys/types.h>

namespace platform {

struct OpenElsewhere {
  bool open = false;
  pid_t pid = 0;  // a process that holds it, when one could be named
};

// `fd` is this process's only descriptor of the file. A write lease
// (F_SETLEASE), which the kernel grants only while no other process has the
// file open, answers first; where there is none to be had (not the file's
// owner and no CAP_LEASE, a file system without leases) the open files of
// the processes listed in /proc answer, as far as this user may look at
// them (a process of another account that cannot be looked at is not seen).
OpenElsewhere open_elsewhere(int fd);

}  // namespace platform
