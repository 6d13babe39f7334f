#include "storage/journal_format.hpp"

#include <cstring>

#include "platform/fd_io.hpp"

namespace storage::journal_format {

namespace {

constexpr std::string_view kMagic = "KORVJNL1";
// The same, followed by the old bytes of one whole file replaced with it.
constexpr std::string_view kMagicWithCompanion = "KORVJNL2";

// Little-endian, whatever the machine's order.
void put_u64_at(char* to, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) to[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void put_u64(std::string& out, std::uint64_t v) {
  char bytes[8];
  put_u64_at(bytes, v);
  out.append(bytes, 8);
}

std::uint64_t get_u64(std::string_view in, std::size_t at) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
  return v;
}

}  // namespace

// Tells a complete journal from one a kill or a power cut left half
// written. The journal's pieces (its head, each run's head, each run's bytes)
// are folded in one after another, so it is written without first being
// copied into one buffer.
std::uint64_t piece_hash(std::string_view bytes) {
  // Two running sums over 64-bit words (in the manner of Fletcher's): cheap,
  // and all but sure to change when bytes are missing, zeroed or out of place.
  std::uint64_t a = 0x9E3779B97F4A7C15ull, b = bytes.size();
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    a += w ^ 0xA5A5A5A5A5A5A5A5ull;
    b += a;
  }
  for (; n > 0; ++p, --n) {
    a += static_cast<unsigned char>(*p) + 1;
    b += a;
  }
  std::uint64_t h = (a ^ (b * 0x100000001B3ull));
  return h ^ (h >> 29);
}

namespace {

struct Checksum {
  std::uint64_t h = 0x84222325CBF29CE4ull;
  void add(std::string_view piece) { h = (h ^ piece_hash(piece)) * 0x100000001B3ull; }
};

// Reads a length-prefixed piece of a journal; false when it runs past `end`.
bool take_piece(std::string_view bytes, std::size_t end, std::size_t& at, std::string_view& piece, Checksum& sum) {
  if (end - at < 8) return false;
  const std::uint64_t length = get_u64(bytes, at);
  sum.add(bytes.substr(at, 8));
  at += 8;
  if (length > end - at) return false;
  piece = bytes.substr(at, static_cast<std::size_t>(length));
  sum.add(piece);
  at += static_cast<std::size_t>(length);
  return true;
}

}  // namespace

bool parse(std::string_view bytes, Journal& j) {
  if (bytes.size() < 32) return false;
  const std::string_view magic = bytes.substr(0, kMagic.size());
  if (magic != kMagic && magic != kMagicWithCompanion) return false;
  const std::size_t body = bytes.size() - 8;
  Checksum sum;
  sum.add(bytes.substr(0, 24));
  j.old_size = get_u64(bytes, 8);
  const std::uint64_t count = get_u64(bytes, 16);
  std::size_t at = 24;
  for (std::uint64_t n = 0; n < count; ++n) {
    if (body - at < 16) return false;
    Run r;
    r.offset = get_u64(bytes, at);
    std::uint64_t length = get_u64(bytes, at + 8);
    sum.add(bytes.substr(at, 16));
    at += 16;
    if (length > body - at) return false;
    r.bytes = bytes.substr(at, static_cast<std::size_t>(length));
    sum.add(r.bytes);
    at += static_cast<std::size_t>(length);
    j.runs.push_back(r);
  }
  if (magic == kMagicWithCompanion) {
    std::string_view name;
    if (!take_piece(bytes, body, at, name, sum) || !take_piece(bytes, body, at, j.companion_bytes, sum)) return false;
    j.companion = name;
  }
  return at == body && sum.h == get_u64(bytes, body);
}

namespace {

// Writes a journal's pieces in order: small ones gathered, large ones
// straight from where they are.
class PieceWriter {
 public:
  PieceWriter(int fd, const std::string& name) : fd_(fd), name_(name) {}
  void add(std::string_view piece) {
    sum_.add(piece);
    if (piece.size() < kDirect) {
      gathered_.append(piece);
      if (gathered_.size() >= kDirect) flush();
      return;
    }
    flush();
    platform::write_full(fd_, piece.data(), piece.size(), name_);
  }
  void finish() {
    put_u64(gathered_, sum_.h);
    flush();
  }

 private:
  static constexpr std::size_t kDirect = 1 << 16;
  void flush() {
    if (gathered_.empty()) return;
    platform::write_full(fd_, gathered_.data(), gathered_.size(), name_);
    gathered_.clear();
  }
  int fd_;
  const std::string& name_;
  std::string gathered_;
  Checksum sum_;
};

}  // namespace

void write(int fd, const Journal& j, const std::string& name) {
  std::string head(j.companion ? kMagicWithCompanion : kMagic);
  put_u64(head, j.old_size);
  put_u64(head, j.runs.size());
  PieceWriter out(fd, name);
  out.add(head);
  for (const Run& r : j.runs) {
    // On the stack: a journal of a sort holds tens of thousands of runs.
    char run_head[16];
    put_u64_at(run_head, r.offset);
    put_u64_at(run_head + 8, r.bytes.size());
    out.add(std::string_view(run_head, sizeof run_head));
    out.add(r.bytes);
  }
  if (j.companion) {
    for (std::string_view piece : {*j.companion, j.companion_bytes}) {
      std::string length;
      put_u64(length, piece.size());
      out.add(length);
      out.add(piece);
    }
  }
  out.finish();
}


}  // namespace storage::journal_format
