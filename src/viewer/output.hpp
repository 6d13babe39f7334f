#pragma once
// The viewer's one way out: bytes collect in a large block and reach the
// sink a block at a time, so a long message costs a handful of system calls
// instead of one per byte.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace viewer {

// Where full blocks go.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(const char* data, std::size_t size) = 0;
};

// A file descriptor (standard output); a failed write is the run-time error.
// A pipe is widened to hold several blocks (see the constructor).
class FdSink : public ByteSink {
 public:
  FdSink(int fd, std::string name);
  void write(const char* data, std::size_t size) override;

 private:
  int fd_;
  std::string name_;
};

// Keeps everything written, for callers that want the bytes themselves.
class StringSink : public ByteSink {
 public:
  void write(const char* data, std::size_t size) override { bytes_.append(data, size); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class Output {
 public:
  static constexpr std::size_t kBlockSize = 1 << 16;

  explicit Output(ByteSink& sink, std::size_t block_size = kBlockSize);
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void put(char c) {
    if (used_ == block_.size()) flush();
    block_[used_++] = c;
  }
  void write(std::string_view bytes) {
    // The common case, a short piece that fits, stays inline.
    if (bytes.size() <= block_.size() - used_) {
      std::memcpy(block_.data() + used_, bytes.data(), bytes.size());
      used_ += bytes.size();
    } else {
      write_through(bytes);
    }
  }
  // `length` bytes of `from`, which holds room for N: while the block has
  // room for all N they are copied whole, one copy of a fixed size, and only
  // `length` counted.
  template <std::size_t N>
  void write_padded(const char (&from)[N], std::size_t length) {
    if (N <= block_.size() - used_) {
      std::memcpy(block_.data() + used_, from, N);
      used_ += length;
    } else {
      write(std::string_view(from, length));
    }
  }
  std::size_t block_size() const { return block_.size(); }
  // Room left in the block, and where it starts (for commit()).
  std::size_t room() const { return block_.size() - used_; }
  char* next() { return block_.data() + used_; }
  // Room for `n` more bytes (at most block_size()) to be written at the pointer
  // returned; commit() then counts those that are meant.
  char* reserve(std::size_t n) {
    if (n > block_.size() - used_) flush();
    return block_.data() + used_;
  }
  void commit(std::size_t n) { used_ += n; }
  // Hands what is collected to the sink. Called once at the end, and before
  // the program waits for the caller, who must see the text first.
  void flush();

 private:
  void write_through(std::string_view bytes);

  ByteSink& sink_;
  std::string block_;
  std::size_t used_ = 0;
};

}  // namespace viewer
