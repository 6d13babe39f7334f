#pragma once
// Searching a list from the keyboard. Ctrl+F opens a one-line field on the
// bottom line; as the sysop types, the highlight goes to the first entry
// after the one highlighted when the field opened (wrapping round, that
// entry itself last) whose text holds what is typed, without regard to
// case. Enter closes the field there, F3 goes on to the next match, Esc
// closes the field and leaves the highlight where it is. When nothing
// matches the highlight goes back to where the search began and the bottom
// line says "Not found" (no box, no beep). F3 with the field closed repeats
// the last search from the highlighted entry.
//
// A list may give each entry a further text that only Ctrl+E searches (a
// product's extended description): Ctrl+E opens the same field searching
// the entries' lines and those texts.
//
// Other keys close the field and go on to the list. What the bottom line
// showed before comes back when the field closes.
#include <optional>
#include <string>
#include <vector>

#include "tui/screen.hpp"
#include "tui/text_search.hpp"
#include "tui/ui.hpp"

namespace tui {

// What the last search looked for; the caller may keep it across lists so
// that F3 goes on after the list was closed and opened again.
struct FindMemory {
  std::string text;
  bool in_more = false;  // it searched the entries' further texts too
};

class ListFinder {
 public:
  static constexpr int kMaxText = 30;

  // The texts (and the memory, if any) outlive the finder.
  ListFinder(Ui& ui, const std::vector<std::string>& lines, const std::vector<std::string>* more,
             FindMemory* memory);
  ~ListFinder();
  ListFinder(const ListFinder&) = delete;
  ListFinder& operator=(const ListFinder&) = delete;

  bool field_open() const { return open_; }
  // Offers a key. True when the finder used it; `highlighted` (the list's
  // highlighted entry, from 1) may then name another entry. False when the
  // list should handle the key: an open field has closed first.
  bool key(int key, int& highlighted);
  // Closes the field, keeping the highlight (a click in the list).
  void close();
  // The field, or a notice, on the bottom line; after the list is drawn.
  void draw();

 private:
  const TextSearchIndex& index();
  void open_field(bool in_more, int highlighted);
  void set_mode(bool in_more);
  bool field_key(int key, int& highlighted);
  // The search as typed so far, from where the field began.
  void search_typed(int& highlighted);
  void next_match(int& highlighted);
  void remember();
  void restore_bottom();

  Ui& ui_;
  const std::vector<std::string>& lines_;
  const std::vector<std::string>* more_;
  FindMemory* memory_;
  FindMemory last_;  // what this list searched for last
  std::optional<TextSearchIndex> line_index_;
  std::optional<TextSearchIndex> more_index_;

  bool open_ = false;
  bool notice_ = false;  // "Not found" shown with the field closed
  std::optional<Screen::Saved> bottom_;
  std::string text_;
  bool in_more_ = false;
  bool not_found_ = false;
  int anchor_ = 0;  // highlighted when the field opened
  int after_ = 0;   // typed text is searched for after this entry
};

}  // namespace tui
