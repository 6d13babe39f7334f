#pragma once
// Finding the entries of a list that hold a piece of text, without regard to
// case. Texts are code page 437 bytes as the files hold them, and so is what
// the sysop types (the terminal has already turned é into 0x82), so bytes are
// compared after folding both sides the same way.
//
//   tui::TextSearchIndex index(lines);                // folded once
//   int entry = index.find("modem", highlighted);     // next match after it
//
// The index folds every text once into one buffer, so a search is a single
// pass of memmem over it: a further typed character costs one such pass.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tui {

// The byte a search compares: A-Z become a-z, and the capitals code page 437
// has with an accent become their small letters (Ç ç, Ü ü, É é, Ä ä, Å å,
// Æ æ, Ö ö, Ñ ñ). Accents still count: e does not find é. Every other byte
// stays as it is.
unsigned char search_fold(unsigned char c);
std::string search_folded(std::string_view text);

class TextSearchIndex {
 public:
  // Entry i (from 1) is lines[i - 1], and with `more` also more[i - 1] (an
  // entry without one has none). A match never runs from one text into the
  // next.
  explicit TextSearchIndex(const std::vector<std::string>& lines,
                           const std::vector<std::string>* more = nullptr);

  int count() const { return static_cast<int>(starts_.size()) - 1; }

  // The first entry after entry `after` (0 to count; the search wraps round
  // to entry 1 and ends with `after` itself) that holds `needle`; 0 when
  // none does or the needle is empty.
  int find(std::string_view needle, int after) const;

 private:
  int entry_at(std::size_t offset) const;

  std::string folded_;               // every text folded, each ended by a zero
  std::vector<std::size_t> starts_;  // where entry i + 1 begins; the end last
};

}  // namespace tui
