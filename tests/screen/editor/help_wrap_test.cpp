/*
 * Drives wrap_help_topic, which turns one help topic into the lines the help window shows. It uses
 * a parameterised table of topics with their expected lines, plus one width check on ordinary
 * prose. The cases fix the rules: a word joins the open line while the line, the word and the
 * blank after it stay under 60; "~" ends a line and "~~" leaves an empty one; a word too long for
 * any line stands on its own after the line that was open. With 57 y's, " z" fits at 59, but with
 * 58 the z reaches 60 and wraps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/help_wrap.hpp"

namespace {

using Lines = std::vector<std::string>;

// Builds count words of length letters joined by single blanks, where word i repeats 'a' + i % 26.
// For example, words(12, 5) gives "aaaaa bbbbb ... lllll", 71 characters long, which the
// nine-per-line case splits after "iiiii ".
std::string words(int count, int length) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ' ';
    text += std::string(static_cast<std::size_t>(length), static_cast<char>('a' + i % 26));
  }
  return text;
}

// The name becomes the test's suffix through the generator at the end of the instantiation, so
// each name must be unique and a valid identifier.
struct WrapCase {
  const char* name;
  std::string topic;
  Lines expected;
};

class HelpWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(HelpWrap, GivesTheDisplayLines) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(editor::wrap_help_topic(c.topic), c.expected) << "topic: \"" << c.topic << "\"";
}

// A single 70-letter word, too long to join any line, used by the three long-word cases.
const std::string k70(70, 'x');

// In tilde_after_wrap_with_empty_word, the blank before "~" yields an empty word, so the wrapped
// "jjjjj " keeps its blank and "~" still closes that line before "x".
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpWrap,
    testing::Values(
        WrapCase{"single_word", "Shipping", {"Shipping"}},
        // Nine five-letter words and their blanks make 54; a tenth would make 60.
        WrapCase{"nine_words_per_line", words(12, 5),
                 {"aaaaa bbbbb ccccc ddddd eeeee fffff ggggg hhhhh iiiii ",
                  "jjjjj kkkkk lllll"}},
        WrapCase{"tilde_ends_line", "one two~three", {"one two", "three"}},
        WrapCase{"double_tilde_gives_empty_line", "one~~two", {"one", "", "two"}},
        WrapCase{"tilde_first_gives_empty_first_line", "~Title", {"", "Title"}},
        WrapCase{"tilde_last_leaves_empty_last_line", "end~", {"end", ""}},
        // The empty line before it is the line that was open when the word came.
        WrapCase{"long_word_alone", k70, {"", k70}},
        WrapCase{"long_word_after_text", "see " + k70 + " here",
                 {"see ", k70 + " ", "here"}},
        WrapCase{"long_word_then_tilde", "see " + k70 + "~next", {"see ", k70, "next"}},
        WrapCase{"tilde_after_wrap_with_empty_word", words(10, 5) + " ~x",
                 {"aaaaa bbbbb ccccc ddddd eeeee fffff ggggg hhhhh iiiii ", "jjjjj ", "x"}},
        WrapCase{"empty_topic", "", {}},
        WrapCase{"fifty_nine_fit", std::string(57, 'y') + " z", {std::string(57, 'y') + " z"}},
        WrapCase{"sixty_do_not", std::string(58, 'y') + " z", {std::string(58, 'y') + " ", "z"}}),
    [](const testing::TestParamInfo<WrapCase>& param_info) { return std::string(param_info.param.name); });

// Checks only that no line is longer than kHelpWidth, not where the breaks fall, so the prose can
// be changed freely.
TEST(HelpWrap, NoDisplayLineOfWordsPassesTheWidth) {
  const std::string topic =
      "The store adds up the weight of an order to work out the shipping charge from "
      "the vendor's shipping methods, and uses 0 for items that are never shipped.";
  for (const std::string& line : editor::wrap_help_topic(topic))
    EXPECT_LE(line.size(), editor::kHelpWidth) << line;
}

}  // namespace
