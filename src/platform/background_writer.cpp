#include "platform/background_writer.hpp"

#include <signal.h>

#include <utility>

#include "platform/fd_io.hpp"

namespace platform {

BackgroundWriter::~BackgroundWriter() {
  if (!thread_.joinable()) return;
  {
    std::unique_lock lock(mutex_);
    wait_idle(lock);
    quit_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundWriter::wait_idle(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [this] { return !busy_; });
}

std::string BackgroundWriter::write(int fd, std::string block, std::size_t size, off_t offset,
                                    const std::string& name) {
  if (!thread_.joinable()) {
    // The new thread takes the signal mask of the one that makes it. The
    // signals its own writes raise in it stay unblocked: a file over its
    // size limit acts as it would without the thread.
    sigset_t blocked, before;
    sigfillset(&blocked);
    for (int own : {SIGPIPE, SIGXFSZ, SIGBUS, SIGSEGV, SIGFPE, SIGILL}) sigdelset(&blocked, own);
    pthread_sigmask(SIG_BLOCK, &blocked, &before);
    thread_ = std::thread([this] { run(); });
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }
  std::string emptied;
  {
    std::unique_lock lock(mutex_);
    wait_idle(lock);
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    emptied = std::exchange(spare_, std::string());
    block_ = std::move(block);
    size_ = size;
    fd_ = fd;
    offset_ = offset;
    name_ = &name;
    busy_ = true;
  }
  changed_.notify_all();
  return emptied;
}

void BackgroundWriter::finish() {
  if (!thread_.joinable()) return;
  std::unique_lock lock(mutex_);
  wait_idle(lock);
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void BackgroundWriter::abandon() noexcept {
  if (!thread_.joinable()) return;
  std::unique_lock lock(mutex_);
  wait_idle(lock);
  failure_ = nullptr;
}

void BackgroundWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return busy_ || quit_; });
    if (!busy_) return;
    lock.unlock();
    std::exception_ptr failed;
    try {
      pwrite_full(fd_, block_.data(), size_, offset_, *name_);
      start_writeback(fd_, offset_, size_);
    } catch (...) {  // carried to the caller's thread, which throws it there
      failed = std::current_exception();
    }
    lock.lock();
    failure_ = failed;
    spare_ = std::move(block_);
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace platform
