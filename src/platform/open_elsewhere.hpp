#pragma once
// Whether a file is still open for writing in another process: a file
// another program appends to may be read to its end only once no writer
// holds it. Readers (a `tail -f`, a backup, a virus scanner) do not count.
#include <sys/types.h>

namespace platform {

struct OpenElsewhere {
  enum class Answer {
    NoWriter,  // proved: nobody has the file open for writing
    Writer,    // somebody does
    Unproved,  // the kernel gives no answer to this process (see lease_error)
  };
  Answer answer = Answer::Unproved;
  pid_t pid = 0;        // a writer, when /proc lets this process name one
  int lease_error = 0;  // Unproved: why the lease was refused (EACCES, EINVAL...)
};

// `fd` is a descriptor of the file opened read-only (one of this process
// open for writing would count as a writer too). The proof is a read lease (F_SETLEASE with F_RDLCK), which the kernel
// grants exactly while no process has the file open for writing, and which
// is let go at once. It is granted only to the file's owner or to a process
// with CAP_LEASE, and only on a file system that has leases; elsewhere the
// answer is Unproved. /proc never stands in for the lease: it shows only the
// processes this account may look at, of this machine and PID namespace,
// so an empty look proves nothing. It serves only to name a writer.
OpenElsewhere open_elsewhere(int fd);

}  // namespace platform
