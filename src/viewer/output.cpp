#include "viewer/output.hpp"

#include <fcntl.h>

#include <cstring>

#include "platform/fd_io.hpp"

namespace viewer {

FdSink::FdSink(int fd, std::string name) : fd_(fd), name_(std::move(name)) {
  // A pipe of the usual 64 KiB holds one block, so the reader is woken for
  // every block; on a virtual machine a wake-up can cost more than the
  // block itself. Room for four lets this side run ahead of the reader.
  // Not a pipe, or a size refused: nothing changes.
  ::fcntl(fd_, F_SETPIPE_SZ, static_cast<int>(4 * Output::kBlockSize));
}

void FdSink::write(const char* data, std::size_t size) { platform::write_full(fd_, data, size, name_); }

Output::Output(ByteSink& sink, std::size_t block_size) : sink_(sink), block_(block_size == 0 ? 1 : block_size, '\0') {}

void Output::write_through(std::string_view bytes) {
  flush();
  // A piece larger than a block gains nothing from being copied first.
  if (bytes.size() >= block_.size()) {
    sink_.write(bytes.data(), bytes.size());
    return;
  }
  std::memcpy(block_.data() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void Output::flush() {
  if (used_ == 0) return;
  // Emptied first: should the sink fail, nothing is sent twice by a later flush.
  std::size_t size = used_;
  used_ = 0;
  sink_.write(block_.data(), size);
}

}  // namespace viewer
