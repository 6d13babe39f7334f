// The search's case fold over code page 437, and the index's edge cases
// (the list searches themselves are screen tests).
#include "tui/text_search.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.hpp"

namespace {

unsigned char byte_of(char32_t c) { return *platform::unicode_to_cp437(c); }

TEST(SearchFold, CapitalsFoldToTheirSmallLettersAndNothingElseChanges) {
  // The letters code page 437 has in both cases; the other accented small
  // letters (â, è, ÿ...) have no capital there.
  const std::vector<std::pair<char32_t, char32_t>> pairs = {
      {U'Ç', U'ç'}, {U'Ü', U'ü'}, {U'É', U'é'}, {U'Ä', U'ä'},
      {U'Å', U'å'}, {U'Æ', U'æ'}, {U'Ö', U'ö'}, {U'Ñ', U'ñ'},
  };
  std::vector<int> expected(256);
  for (int b = 0; b < 256; ++b) expected[static_cast<std::size_t>(b)] = b;
  for (int b = 'A'; b <= 'Z'; ++b) expected[static_cast<std::size_t>(b)] = b + 32;
  for (const auto& [capital, small] : pairs) expected[byte_of(capital)] = byte_of(small);

  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(tui::search_fold(static_cast<unsigned char>(b)), expected[static_cast<std::size_t>(b)]) << b;

  // Whole texts fold eight bytes at a time: every byte at every offset.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (std::size_t shift = 0; shift < 9; ++shift) {
    const std::string text = std::string(shift, 'Q') + all;
    const std::string folded = tui::search_folded(text);
    ASSERT_EQ(folded.size(), text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
      EXPECT_EQ(static_cast<unsigned char>(folded[i]), tui::search_fold(static_cast<unsigned char>(text[i])))
          << "shift " << shift << " byte " << i;
  }
}

TEST(TextSearchIndex, EdgesOfTheList) {
  const std::vector<std::string> lines = {"alpha", "beta", "gamma", "beta"};
  const std::vector<std::string> more = {"x", "hidden"};  // fewer than the lines
  const tui::TextSearchIndex lines_only(lines);
  const tui::TextSearchIndex with_more(lines, &more);
  struct Case {
    const char* name;
    const tui::TextSearchIndex& index;
    std::string needle;
    int after;
    int found;
  };
  const std::vector<Case> cases = {
      {"after the last entry: from the top", lines_only, "beta", 4, 2},
      {"after 0: from the first entry", lines_only, "alpha", 0, 1},
      {"after an entry past the end counts as the last", lines_only, "alpha", 99, 1},
      {"the next of two", lines_only, "beta", 2, 4},
      {"an empty needle finds nothing", lines_only, "", 0, 0},
      {"longer than any text", lines_only, "alphabetagamma", 0, 0},
      {"a zero in the needle finds nothing", lines_only, std::string("a\0b", 3), 0, 0},
      {"a further text only with more", lines_only, "hidden", 0, 0},
      {"a further text", with_more, "hidden", 0, 2},
      {"line and further text stay apart", with_more, "betahidden", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.index.find(c.needle, c.after), c.found);
  }
  EXPECT_EQ(tui::TextSearchIndex({}).find("a", 0), 0);
}

}  // namespace
