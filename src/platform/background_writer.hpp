#pragma once
// Writes the blocks of a large file on a thread of its own while the caller
// makes the next one: a big table's records are formatted while the kernel
// copies the block before into its cache and starts sending it to the disk,
// so the one flush at the end finds most of it there already.
//
// Nothing changes in what is written or in which order: one block is in
// flight at a time, a block is handed over only once the one before is
// written, and each is written with pwrite_full (so the fault seam sees the
// very steps of a plain write, in the same order). A failure reaches the
// caller at its next hand-over or at finish(). The thread blocks every
// signal sent to the process (a hang-up always reaches the thread that acts
// on it); those its own writes raise (a file over its size limit) act as
// they would without the thread.
#include <sys/types.h>

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class BackgroundWriter {
 public:
  BackgroundWriter() = default;
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;
  // Waits for the block in flight; its failure is dropped (whoever lets a
  // writer go with a block in flight is undoing the file anyway).
  ~BackgroundWriter();

  // Waits until the block before is written (throwing its failure), then
  // hands `block` over: its first `size` bytes are to be written at
  // `offset` of `fd` (named `name` in messages). Returns the block before,
  // its bytes as they were, so that the caller can fill it again without a
  // new allocation (empty the first time).
  std::string write(int fd, std::string block, std::size_t size, off_t offset, const std::string& name);
  // Waits until every block handed over is written; throws the failure of
  // the last one, if it failed.
  void finish();
  // The same for an undo: waits, and drops the failure.
  void abandon() noexcept;

 private:
  void run();
  void wait_idle(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;  // started with the first block
  bool busy_ = false;   // a block is handed over and not written yet
  bool quit_ = false;
  int fd_ = -1;
  off_t offset_ = 0;
  std::string block_, spare_;
  std::size_t size_ = 0;
  const std::string* name_ = nullptr;
  std::exception_ptr failure_;
};

}  // namespace platform
