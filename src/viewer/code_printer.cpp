#include "viewer/code_printer.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>

namespace viewer {

namespace {

constexpr std::string_view kPausePrompt = "[Hit a key] ";

enum class CodeAction : unsigned char {
  None, Foreground, Background, High, Blink, Normal, NormalIfHighOrBackground, NormalIfBackground, Clear, Pause
};

struct CodeEntry {
  CodeAction action = CodeAction::None;
  unsigned char colour = 0;  // PC colour number
};

// What each code byte below 127 does.
constexpr std::array<CodeEntry, 127> make_code_table() {
  std::array<CodeEntry, 127> table{};
  // Colour letters spelled in PC colour order: the position is the colour.
  constexpr std::string_view kColourLetters = "KBGCRMYW";
  for (std::size_t i = 0; i < kColourLetters.size(); ++i) {
    const CodeEntry fg{CodeAction::Foreground, static_cast<unsigned char>(i)};
    table[static_cast<unsigned char>(kColourLetters[i])] = fg;
    table[static_cast<unsigned char>(kColourLetters[i] - 'A' + 'a')] = fg;
  }
  // Background digits follow ANSI's order (1 red, 4 blue); their PC colours.
  constexpr unsigned char kDigitColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (std::size_t d = 0; d < 8; ++d) table['0' + d] = {CodeAction::Background, kDigitColour[d]};
  auto both = [&](char upper, CodeAction action) {
    table[static_cast<unsigned char>(upper)] = {action, 0};
    table[static_cast<unsigned char>(upper - 'A' + 'a')] = {action, 0};
  };
  both('H', CodeAction::High);
  both('I', CodeAction::Blink);
  both('N', CodeAction::Normal);
  both('L', CodeAction::Clear);
  both('P', CodeAction::Pause);
  table['-'] = {CodeAction::NormalIfHighOrBackground, 0};
  table['_'] = {CodeAction::NormalIfBackground, 0};
  return table;
}

constexpr std::array<CodeEntry, 127> kCodeTable = make_code_table();

// What code byte `c` does from attribute `curatr`, written to `out`: every
// code but the pause, which only the printer itself can run.
void apply_code(Output& out, Attribute& curatr, unsigned char byte) {
  if (byte >= 127) {
    // ESC [ 0 C would still move one column: a distance of 0 writes nothing.
    unsigned columns = byte - 127u;
    if (columns > 0) out.write("\x1b[" + std::to_string(columns) + "C");
    return;
  }
  const CodeEntry entry = kCodeTable[byte];
  switch (entry.action) {
    case CodeAction::Foreground:
      change_attribute(out, curatr, static_cast<Attribute>((curatr & ~kForegroundMask) | entry.colour));
      break;
    case CodeAction::Background:
      change_attribute(out, curatr, static_cast<Attribute>((curatr & ~kBackgroundMask) | (entry.colour << 4)));
      break;
    case CodeAction::High: change_attribute(out, curatr, curatr | kHigh); break;
    case CodeAction::Blink: change_attribute(out, curatr, curatr | kBlink); break;
    case CodeAction::Normal: change_attribute(out, curatr, kNormal); break;
    case CodeAction::NormalIfHighOrBackground:
      if (curatr >= 8) change_attribute(out, curatr, kNormal);
      break;
    case CodeAction::NormalIfBackground:
      if (curatr >= 16) change_attribute(out, curatr, kNormal);
      break;
    case CodeAction::Clear: out.write("\x1b[2J"); break;
    case CodeAction::Pause:
    case CodeAction::None: break;
  }
}

bool is_pause(unsigned char byte) { return byte < 127 && kCodeTable[byte].action == CodeAction::Pause; }

}  // namespace

CodePrinter::CodePrinter(Output& out, KeyWait& keys)
    : out_(out), keys_(keys), changes_(static_cast<Change*>(std::calloc(256 * 256, sizeof(Change)))) {
  if (!changes_) throw std::bad_alloc();
}

void CodePrinter::print(std::string_view text) {
  print_part(text);
  end_of_text();
}

bool CodePrinter::print_part(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  if (code_pending_ && p != end) {
    code_pending_ = false;
    if (*p == '\0') return false;
    code(*p++);
  }
#if defined(__SSE2__)
  if (out_.block_size() >= kFastBlock) {
    // The text ends at its first byte 0 (rare; a vectorised library scan
    // finds it at once): the fast way stops before it.
    const void* zero = std::memchr(p, '\0', static_cast<std::size_t>(end - p));
    p = print_fast(p, zero != nullptr ? static_cast<const char*>(zero) : end);
  }
#endif
  // The plain way, a step at a time: the bytes up to the next Ctrl-A or
  // byte 0, then that byte.
  while (p != end) {
    const char* stop = p;
    while (stop != end && *stop != kCtrlA && *stop != '\0') ++stop;
    out_.write(std::string_view(p, static_cast<std::size_t>(stop - p)));
    p = stop;
    if (p == end) break;
    if (*p == '\0') return false;
    if (p + 1 == end) {
      // The code byte is in the next piece, if any.
      code_pending_ = true;
      break;
    }
    // A byte 0 ends the text even right after a Ctrl-A.
    if (p[1] == '\0') return false;
    code(p[1]);
    p += 2;
  }
  return true;
}

#if defined(__SSE2__)
namespace {

// Bit i set: at[i] is a Ctrl-A.
inline std::uint64_t ctrl_a_in_64(const char* at) {
  const __m128i ctrl_a = _mm_set1_epi8(kCtrlA);
  std::uint64_t mask = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * i));
    mask |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, ctrl_a)))} << (16 * i);
  }
  return mask;
}

// 32 bytes from `from` to `to`, whatever is meant of them.
inline void copy_32(char* to, const char* from) {
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), low);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16), high);
}

// The `length` bytes (64 at most) from `from` go to `to`, in copies of 32.
inline void copy_run(char* to, const char* from, std::size_t length) {
  copy_32(to, from);
  if (length > 32) copy_32(to + 32, from + 32);
}

}  // namespace

const char* CodePrinter::print_fast(const char* p, const char* const end) {
  // The text is looked at 64 bytes at a time for its Ctrl-As, apart from
  // the work on each code, so finding the next one never waits for the
  // last. The plain bytes between two codes go out in copies of 32, and
  // each code's change whole from the table: a code every few bytes is too
  // often for a library call per run or a branch on the code's kind.
  Change* const table = changes_.get();
  const Change* row = table + (std::size_t{curatr_} << 8);
  char* first = out_.next();
  char* to = first;
  char* limit = first + out_.room();
  const char* base = p;
  while (end - base >= static_cast<std::ptrdiff_t>(kFastTail)) {
    if (limit - to < static_cast<std::ptrdiff_t>(kChunkRoom)) {
      out_.commit(static_cast<std::size_t>(to - first));
      out_.flush();
      first = to = out_.next();
      limit = first + out_.room();
    }
    // p is base, or one past it when base holds the code byte of a code at
    // the last chunk's end.
    std::uint64_t codes = ctrl_a_in_64(base) & ~std::uint64_t{p > base};
    while (codes != 0) {
      const auto at = static_cast<std::size_t>(__builtin_ctzll(codes));
      const char* q = base + at;
      copy_run(to, p, static_cast<std::size_t>(q - p));
      to += q - p;
      p = q + 2;
      const Change& change = row[static_cast<unsigned char>(q[1])];
      if (change.fast) {
        std::memcpy(to, &change, sizeof change);
        to += change.length;
        row = change.next_row;
      } else {
        out_.commit(static_cast<std::size_t>(to - first));
        curatr_ = static_cast<Attribute>((row - table) >> 8);
        // A code byte 0 stands at `end`, the first byte 0: never here.
        code(q[1]);
        row = table + (std::size_t{curatr_} << 8);
        if (out_.room() < kChunkRoom) out_.flush();
        first = to = out_.next();
        limit = first + out_.room();
      }
      // The Ctrl-A is done with, and so is its code byte when that is a
      // Ctrl-A too (rare: the branch costs less than a longer chain from
      // one code's position to the next).
      codes &= codes - 1;
      if (q[1] == kCtrlA) codes &= ~(std::uint64_t{2} << at);
    }
    base += 64;
    if (p < base) {
      copy_run(to, p, static_cast<std::size_t>(base - p));
      to += base - p;
      p = base;
    }
  }
  out_.commit(static_cast<std::size_t>(to - first));
  curatr_ = static_cast<Attribute>((row - table) >> 8);
  return p;
}
#endif

const CodePrinter::Change& CodePrinter::change_for(unsigned char byte) {
  Change& change = changes_[(std::size_t{curatr_} << 8) + byte];
  if (change.next_row != nullptr) return change;
  Attribute next = curatr_;
  if (!is_pause(byte)) {
    StringSink sink;
    Output scratch(sink, sizeof change.bytes);
    apply_code(scratch, next, byte);
    scratch.flush();
    // The longest change is 22 bytes: it fits.
    std::memcpy(change.bytes, sink.bytes().data(), sink.bytes().size());
    change.length = static_cast<unsigned char>(sink.bytes().size());
  }
  change.next_row = changes_.get() + (std::size_t{next} << 8);
  // A byte 0 ends the text rather than being a code: never taken from here.
  change.fast = !is_pause(byte) && byte != 0;
  return change;
}

void CodePrinter::code(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (is_pause(byte)) {
    pause();
    return;
  }
  const Change& change = change_for(byte);
  out_.write_padded(change.bytes, change.length);
  curatr_ = static_cast<Attribute>((change.next_row - changes_.get()) >> 8);
}

void CodePrinter::pause() {
  if (!keys_.interactive()) return;
  Attribute before = curatr_;
  change_attribute(out_, curatr_, kLightRed);
  out_.write(kPausePrompt);
  out_.flush();
  keys_.wait_for_key();
  for (std::size_t i = 0; i < kPausePrompt.size(); ++i) out_.write("\b \b");
  // Before the first code the attribute is 0 only on paper; the terminal
  // shows its own colours. Going "back" to 0 would paint black on black, so
  // the prompt's colour is undone to normal instead.
  change_attribute(out_, curatr_, before == 0 ? kNormal : before);
}

}  // namespace viewer
