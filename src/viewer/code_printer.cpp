#include "viewer/code_printer.hpp"

#include <cstring>
#include <string>

#include "platform/text.hpp"

namespace viewer {

namespace {

constexpr std::string_view kPausePrompt = "[Hit a key] ";

// Colour letters spelled in PC colour order: the position is the colour.
constexpr std::string_view kColourLetters = "KBGCRMYW";
// Background digits follow ANSI's order (1 red, 4 blue); their PC colours.
constexpr int kDigitColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

void CodePrinter::print(std::string_view text) {
  print_part(text);
  end_of_text();
}

bool CodePrinter::print_part(std::string_view text) {
  // Whole runs of plain bytes are copied at once: messages are mostly text.
  bool ended = false;
  if (const void* zero = std::memchr(text.data(), '\0', text.size())) {
    text = text.substr(0, static_cast<std::size_t>(static_cast<const char*>(zero) - text.data()));
    ended = true;
  }
  std::size_t pos = 0;
  if (code_pending_ && !text.empty()) {
    code_pending_ = false;
    code(text[0]);
    pos = 1;
  }
  while (pos < text.size()) {
    const void* hit = std::memchr(text.data() + pos, kCtrlA, text.size() - pos);
    std::size_t at = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : text.size();
    out_.write(text.substr(pos, at - pos));
    if (at == text.size()) break;
    if (at + 1 == text.size()) {
      // The code byte is in the next piece, if any.
      code_pending_ = !ended;
      break;
    }
    code(text[at + 1]);
    pos = at + 2;
  }
  return !ended;
}

void CodePrinter::code(char c) {
  auto byte = static_cast<unsigned char>(c);
  if (byte >= 127) {
    // ESC [ 0 C would still move one column: a distance of 0 writes nothing.
    unsigned columns = byte - 127u;
    if (columns > 0) out_.write("\x1b[" + std::to_string(columns) + "C");
    return;
  }
  char upper = platform::upcase(c);
  if (std::size_t fg = kColourLetters.find(upper); fg != std::string_view::npos) {
    change_attribute(out_, curatr_, static_cast<Attribute>((curatr_ & ~kForegroundMask) | fg));
    return;
  }
  if (upper >= '0' && upper <= '7') {
    int bg = kDigitColour[upper - '0'];
    change_attribute(out_, curatr_, static_cast<Attribute>((curatr_ & ~kBackgroundMask) | (bg << 4)));
    return;
  }
  switch (upper) {
    case 'H': change_attribute(out_, curatr_, curatr_ | kHigh); break;
    case 'I': change_attribute(out_, curatr_, curatr_ | kBlink); break;
    case 'N': change_attribute(out_, curatr_, kNormal); break;
    case '-': if (curatr_ >= 8) change_attribute(out_, curatr_, kNormal); break;
    case '_': if (curatr_ >= 16) change_attribute(out_, curatr_, kNormal); break;
    case 'L': out_.write("\x1b[2J"); break;
    case 'P': pause(); break;
    default: break;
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
