#include "tui/text_search.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace tui {

namespace {

// The case pairs of code page 437: capital, small.
constexpr std::array<std::array<unsigned char, 2>, 8> kAccentedPairs{{
    {0x80, 0x87},  // Ç ç
    {0x9A, 0x81},  // Ü ü
    {0x90, 0x82},  // É é
    {0x8E, 0x84},  // Ä ä
    {0x8F, 0x86},  // Å å
    {0x92, 0x91},  // Æ æ
    {0x99, 0x94},  // Ö ö
    {0xA5, 0xA4},  // Ñ ñ
}};

constexpr std::array<unsigned char, 256> make_fold_table() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
  for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 'A' + 'a');
  for (const auto& [capital, small] : kAccentedPairs) t[capital] = small;
  return t;
}

constexpr std::array<unsigned char, 256> kFold = make_fold_table();

// Ends every text in the buffer: no text or typed search holds it.
constexpr char kTextEnd = '\0';

// The first search of a list folds every text of it (14 MB with the
// products' extended descriptions), so eight bytes are folded at a time:
// a word of plain ASCII gets bit 5 set in each byte from A to Z (found by
// adding to each byte what carries it past 127 from A, and from one past
// Z); a word with a byte above 127 goes through the table byte by byte.
void append_folded(std::string& out, std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = 0x80 * kOnes;
  const std::size_t at = out.size();
  const std::size_t n = text.size();
  out.resize(at + n);
  unsigned char* p = reinterpret_cast<unsigned char*>(out.data() + at);
  const auto* src = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, src + i, sizeof w);
    if ((w & kHigh) != 0) {
      for (std::size_t j = i; j < i + 8; ++j) p[j] = kFold[src[j]];
      continue;
    }
    const std::uint64_t from_a = w + (0x80 - 'A') * kOnes;
    const std::uint64_t past_z = w + (0x80 - 'Z' - 1) * kOnes;
    w |= (from_a & ~past_z & kHigh) >> 2;
    std::memcpy(p + i, &w, sizeof w);
  }
  for (; i < n; ++i) p[i] = kFold[src[i]];
}

}  // namespace

unsigned char search_fold(unsigned char c) { return kFold[c]; }

std::string search_folded(std::string_view text) {
  std::string out;
  append_folded(out, text);
  return out;
}

TextSearchIndex::TextSearchIndex(const std::vector<std::string>& lines, const std::vector<std::string>* more) {
  std::size_t total = 0;
  for (const std::string& line : lines) total += line.size() + 1;
  if (more)
    for (const std::string& text : *more) total += text.size() + 1;
  folded_.reserve(total);
  starts_.reserve(lines.size() + 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    starts_.push_back(folded_.size());
    append_folded(folded_, lines[i]);
    folded_ += kTextEnd;
    if (more && i < more->size()) {
      append_folded(folded_, (*more)[i]);
      folded_ += kTextEnd;
    }
  }
  starts_.push_back(folded_.size());
}

int TextSearchIndex::entry_at(std::size_t offset) const {
  return static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin());
}

int TextSearchIndex::find(std::string_view needle, int after) const {
  if (needle.empty() || count() == 0 || needle.find(kTextEnd) != std::string_view::npos) return 0;
  const std::string folded = search_folded(needle);
  after = std::clamp(after, 0, count());
  const std::size_t split = starts_[static_cast<std::size_t>(after)];
  auto search = [&](std::size_t from, std::size_t to) -> int {
    if (to - from < folded.size()) return 0;
    const void* hit = ::memmem(folded_.data() + from, to - from, folded.data(), folded.size());
    if (hit == nullptr) return 0;
    return entry_at(static_cast<std::size_t>(static_cast<const char*>(hit) - folded_.data()));
  };
  // The entries after `after` first, then from the top round to it; the
  // zero that ends each text keeps a match inside one entry.
  if (int e = search(split, folded_.size()); e != 0) return e;
  return search(0, split);
}

}  // namespace tui
