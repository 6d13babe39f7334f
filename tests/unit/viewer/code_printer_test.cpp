#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "viewer/code_printer.hpp"
#include "viewer/key_wait.hpp"
#include "viewer/output.hpp"

namespace {

using viewer::CodePrinter;
using viewer::NoKeyWait;
using viewer::Output;
using viewer::StringSink;

// "\x01" spelled short, so the cases read like the files.
std::string A(const char* code) { return std::string("\x01") + code; }

struct Case {
  const char* what;
  std::string text;
  std::string expected;
};

std::string convert(const std::string& text) {
  StringSink sink;
  Output out(sink);
  NoKeyWait keys;
  CodePrinter printer(out, keys);
  printer.print(text);
  out.flush();
  return sink.bytes();
}

TEST(CodePrinter, TurnsCodesIntoOnlyTheSequencesThatDiffer) {
  const std::vector<Case> cases = {
      {"plain text passes unchanged", "Hello, caller\r\n\xb3\xc4", "Hello, caller\r\n\xb3\xc4"},
      {"high then red from the start", A("h") + A("r") + "x", "\x1b[1m\x1b[31mx"},
      {"letters in either case", A("H") + A("R") + "x", "\x1b[1m\x1b[31mx"},
      {"normal after colour resets", A("g") + "a" + A("n") + "b", "\x1b[32ma\x1b[0mb"},
      {"same colour twice writes once", A("c") + A("c") + "x", "\x1b[36mx"},
      {"blue background after normal", A("n") + A("4") + "x", "\x1b[0m\x1b[44mx"},
      {"black background back at normal resets", A("n") + A("4") + A("0") + "x", "\x1b[0m\x1b[44m\x1b[0mx"},
      {"black background after red on blue", A("n") + A("r") + A("4") + A("0") + "x",
       "\x1b[0m\x1b[31m\x1b[44m\x1b[40mx"},
      {"every background digit", A("n") + A("1") + A("2") + A("3") + A("5") + A("6") + A("7"),
       "\x1b[0m\x1b[41m\x1b[42m\x1b[43m\x1b[45m\x1b[46m\x1b[47m"},
      {"every foreground letter (light grey is normal)", A("k") + A("b") + A("g") + A("c") + A("r") + A("m") + A("y") + A("w"),
       "\x1b[34m\x1b[32m\x1b[36m\x1b[31m\x1b[35m\x1b[33m\x1b[0m"},
      {"intensity off rebuilds the colour", A("h") + A("y") + A("4") + A("n") + A("y"),
       "\x1b[1m\x1b[33m\x1b[44m\x1b[0m\x1b[33m"},
      {"colour change keeps intensity", A("h") + A("y") + A("c"), "\x1b[1m\x1b[33m\x1b[36m"},
      {"blink comes before intensity", A("n") + A("r") + A("i") + A("h"), "\x1b[0m\x1b[31m\x1b[5m\x1b[1m"},
      {"losing blink resets and rebuilds", A("r") + A("4") + A("i") + A("-") + A("r") + A("4"),
       "\x1b[31m\x1b[44m\x1b[5m\x1b[0m\x1b[31m\x1b[44m"},
      {"dash resets a bright colour", A("h") + A("-") + "x", "\x1b[1m\x1b[0mx"},
      {"dash keeps a plain colour", A("n") + A("g") + A("-") + "x", "\x1b[0m\x1b[32mx"},
      {"underscore keeps a bright colour", A("h") + A("_") + "x", "\x1b[1mx"},
      {"underscore resets a background", A("n") + A("4") + A("_") + "x", "\x1b[0m\x1b[44m\x1b[0mx"},
      {"clear screen", A("l") + "x", "\x1b[2Jx"},
      {"cursor right by byte 127 + n", A("\x84") + "x" + A("\xff"), "\x1b[5Cx\x1b[128C"},
      {"cursor right by nothing moves nothing", A("\x7f") + "x", "x"},
      {"unknown codes write nothing", A("e") + A("o") + A("z") + A("\x02") + A("8") + "x", "x"},
      {"a code consumes a following Ctrl-A", A("\x01") + "x", "x"},
      {"byte 0 ends the text", std::string("ab\0cd", 5) + A("r"), "ab"},
      {"byte 0 as a code ends the text", "ab" + std::string("\x01\0r", 3), "ab"},
      {"Ctrl-A as the last byte ends it", "ab\x01", "ab"},
      {"empty text", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(convert(c.text), c.expected) << c.what;
}

// Stands for a caller at a terminal; remembers what had been sent when it
// was asked for the key.
class ScriptedKey : public viewer::KeyWait {
 public:
  explicit ScriptedKey(const StringSink& sink) : sink_(sink) {}
  bool interactive() const override { return true; }
  void wait_for_key() override { seen_at_wait.push_back(sink_.bytes()); }
  std::vector<std::string> seen_at_wait;

 private:
  const StringSink& sink_;
};

TEST(CodePrinter, PauseShowsPromptWaitsForKeyAndErasesIt) {
  StringSink sink;
  Output out(sink);
  ScriptedKey keys(sink);
  CodePrinter printer(out, keys);
  printer.print("one" + A("h") + A("g") + A("4") + A("p") + "two");
  out.flush();

  const std::string before = "one\x1b[1m\x1b[32m\x1b[44m";
  const std::string prompt = "\x1b[31m\x1b[40m[Hit a key] ";
  std::string erase;
  for (int i = 0; i < 12; ++i) erase += "\b \b";
  ASSERT_EQ(keys.seen_at_wait.size(), 1u);
  EXPECT_EQ(keys.seen_at_wait[0], before + prompt) << "the caller sees the text and the prompt before the wait";
  EXPECT_EQ(sink.bytes(), before + prompt + erase + "\x1b[32m\x1b[44mtwo");
  EXPECT_EQ(printer.curatr(), 0x1A);
}

TEST(CodePrinter, PauseBeforeAnyColourReturnsToNormalNotBlack) {
  StringSink sink;
  Output out(sink);
  ScriptedKey keys(sink);
  CodePrinter printer(out, keys);
  printer.print(A("p") + "x");
  out.flush();
  std::string erase;
  for (int i = 0; i < 12; ++i) erase += "\b \b";
  EXPECT_EQ(sink.bytes(), "\x1b[1m\x1b[31m[Hit a key] " + erase + "\x1b[0mx");
  EXPECT_EQ(printer.curatr(), 0x07);
}

TEST(CodePrinter, PauseIsIgnoredWithoutTerminal) {
  EXPECT_EQ(convert("a" + A("p") + A("P") + "b"), "ab");
}

}  // namespace

namespace {

// Text from a pipe arrives in pieces; a code split between two must come out
// as from the whole text, and a byte 0 still ends it.
TEST(CodePrinter, TextInPiecesComesOutAsTheWholeText) {
  const std::vector<std::string> texts = {
      A("h") + A("r") + "red" + A("4") + "on blue" + A("n") + "end",
      "ab" + A("\x01") + "c" + A("y"),
      "before" + A("g") + std::string("\0after", 6) + A("r"),
      "trailing" + A(""),
  };
  for (const std::string& text : texts) {
    const std::string whole = convert(text);
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      StringSink sink;
      Output out(sink);
      NoKeyWait keys;
      CodePrinter printer(out, keys);
      if (printer.print_part(std::string_view(text).substr(0, cut))) printer.print_part(std::string_view(text).substr(cut));
      printer.end_of_text();
      out.flush();
      EXPECT_EQ(sink.bytes(), whole) << "cut at " << cut << " of " << testing::PrintToString(text);
    }
  }
}

}  // namespace

namespace {

// A long message with every kind of code, in random order: all 256 code
// bytes (Ctrl-A and the pause among them), runs of plain text of every
// length from none to a few thousand bytes, codes back to back, and a
// Ctrl-A whose code byte is a Ctrl-A again.
std::string every_code_kind(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < size) {
    switch (random() % 4) {
      case 0:
      case 1: text += '\x01' + std::string(1, static_cast<char>(1 + random() % 255)); break;
      case 2: text += std::string(random() % 40, static_cast<char>('a' + random() % 26)); break;
      default: {
        std::string run(random() % 3000, ' ');
        for (char& c : run) c = static_cast<char>(2 + random() % 254);  // never a Ctrl-A or a byte 0
        text += run;
      }
    }
  }
  return text;
}

// The text through a printer into blocks of `block` bytes, handed over in
// pieces of `piece` bytes (0: whole).
std::string printed(const std::string& text, std::size_t block, std::size_t piece, viewer::KeyWait& keys) {
  StringSink sink;
  Output out(sink, block);
  CodePrinter printer(out, keys);
  if (piece == 0) {
    printer.print(text);
  } else {
    for (std::size_t at = 0; at < text.size(); at += piece)
      if (!printer.print_part(std::string_view(text).substr(at, piece))) break;
    printer.end_of_text();
  }
  printer.code('n');
  out.flush();
  return sink.bytes();
}

class AnyKey : public viewer::KeyWait {
 public:
  bool interactive() const override { return true; }
  void wait_for_key() override {}
};

// Large blocks take the fast way through the text, small ones (64 bytes)
// the plain way a code at a time: both, and every way of cutting the text
// into pieces, give the same bytes.
TEST(CodePrinter, LongTextGivesTheSameBytesInOneBlockOrInPiecesOfAnySize) {
  NoKeyWait no_keys;
  AnyKey keys;
  std::string ends_in_zero = every_code_kind(200000, 2);
  ends_in_zero.insert(150001, std::string("\x01\0never shown", 13));
  std::string code_then_zero = every_code_kind(200000, 3);
  code_then_zero.insert(123457, std::string("\0never shown", 12));
  const struct {
    const char* what;
    std::string text;
    viewer::KeyWait& keys;
  } texts[] = {
      {"every code", every_code_kind(600000, 1), no_keys},
      {"every code, pauses shown", every_code_kind(300000, 4), keys},
      {"a Ctrl-A with a code byte 0", ends_in_zero, no_keys},
      {"a byte 0 among the codes", code_then_zero, no_keys},
  };
  for (const auto& t : texts) {
    const std::string plain_way = printed(t.text, 64, 0, t.keys);
    ASSERT_GT(plain_way.size(), t.text.size() / 2) << t.what;
    // Around the fast way's chunk of 64 and its stop before a piece's end.
    constexpr std::size_t kPieces[] = {0, 1, 3, 64, 79, 80, 81, 97, 4093, 65536, 131073};
    for (std::size_t piece : kPieces) {
      EXPECT_TRUE(printed(t.text, Output::kBlockSize, piece, t.keys) == plain_way) << t.what << ", pieces of " << piece;
    }
    EXPECT_TRUE(printed(t.text, 64, 4093, t.keys) == plain_way) << t.what << ", small blocks in pieces";
  }
}

}  // namespace
