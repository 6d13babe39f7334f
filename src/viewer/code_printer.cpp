#include "viewer/code_printer.hpp"

#include <array>
#include <cstring>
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

// What each code byte below 127 does, looked up once per code: a coloured
// message has one every few bytes.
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
  for (int d = 0; d < 8; ++d) table['0' + d] = {CodeAction::Background, kDigitColour[d]};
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

}  // namespace

std::size_t CodePrinter::copy_plain(std::string_view text, std::size_t pos) {
  const char* p = text.data() + pos;
  const char* const end = text.data() + text.size();
#if defined(__SSE2__)
  // Sixteen bytes at a time: each block is copied out whole and looked at
  // for a Ctrl-A or a byte 0 in the same step; only the bytes before one
  // count. Codes come every few bytes in a coloured message, too often for
  // the calls of a library scan and copy to pay.
  const __m128i ctrl_a = _mm_set1_epi8(kCtrlA);
  const __m128i zero = _mm_setzero_si128();
  while (end - p >= 16 && out_.block_size() >= 16) {
    char* to = out_.reserve(16);
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), block);
    __m128i stops = _mm_or_si128(_mm_cmpeq_epi8(block, ctrl_a), _mm_cmpeq_epi8(block, zero));
    auto hits = static_cast<unsigned>(_mm_movemask_epi8(stops));
    if (hits != 0) {
      auto before = static_cast<std::size_t>(__builtin_ctz(hits));
      out_.commit(before);
      return static_cast<std::size_t>(p - text.data()) + before;
    }
    out_.commit(16);
    p += 16;
  }
#endif
  const char* stop = p;
  while (stop != end && *stop != kCtrlA && *stop != '\0') ++stop;
  out_.write(std::string_view(p, static_cast<std::size_t>(stop - p)));
  return static_cast<std::size_t>(stop - text.data());
}

void CodePrinter::print(std::string_view text) {
  print_part(text);
  end_of_text();
}

bool CodePrinter::print_part(std::string_view text) {
  std::size_t pos = 0;
  if (code_pending_ && !text.empty()) {
    code_pending_ = false;
    if (text[0] == '\0') return false;
    code(text[0]);
    pos = 1;
  }
  while (pos < text.size()) {
    std::size_t at = copy_plain(text, pos);
    if (at == text.size()) break;
    if (text[at] == '\0') return false;
    if (at + 1 == text.size()) {
      // The code byte is in the next piece, if any.
      code_pending_ = true;
      break;
    }
    // A byte 0 ends the text even right after a Ctrl-A.
    if (text[at + 1] == '\0') return false;
    code(text[at + 1]);
    pos = at + 2;
  }
  return true;
}

void CodePrinter::code(char c) {
  auto byte = static_cast<unsigned char>(c);
  if (byte >= 127) {
    // ESC [ 0 C would still move one column: a distance of 0 writes nothing.
    unsigned columns = byte - 127u;
    if (columns > 0) out_.write("\x1b[" + std::to_string(columns) + "C");
    return;
  }
  const CodeEntry entry = kCodeTable[byte];
  switch (entry.action) {
    case CodeAction::Foreground:
      change_attribute(out_, curatr_, static_cast<Attribute>((curatr_ & ~kForegroundMask) | entry.colour));
      break;
    case CodeAction::Background:
      change_attribute(out_, curatr_, static_cast<Attribute>((curatr_ & ~kBackgroundMask) | (entry.colour << 4)));
      break;
    case CodeAction::High: change_attribute(out_, curatr_, curatr_ | kHigh); break;
    case CodeAction::Blink: change_attribute(out_, curatr_, curatr_ | kBlink); break;
    case CodeAction::Normal: change_attribute(out_, curatr_, kNormal); break;
    case CodeAction::NormalIfHighOrBackground:
      if (curatr_ >= 8) change_attribute(out_, curatr_, kNormal);
      break;
    case CodeAction::NormalIfBackground:
      if (curatr_ >= 16) change_attribute(out_, curatr_, kNormal);
      break;
    case CodeAction::Clear: out_.write("\x1b[2J"); break;
    case CodeAction::Pause: pause(); break;
    case CodeAction::None: break;
  }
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
