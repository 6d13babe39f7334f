#include <gtest/gtest.h>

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
