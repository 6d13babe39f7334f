#pragma once
// The editing line under text and integer fields: `width` columns on screen
// holding at most `max_len` characters (the text scrolls sideways when it is
// longer than the field), insert or overtype, optional forced upper case.
// The editing primitives are public so the system's controls can build
// their own key handling on them.
#include <string>
#include <string_view>

#include "tui/item.hpp"

namespace tui {

class LineEditIOOBJ : public VisibleIOOBJ {
 public:
  LineEditIOOBJ(int x, int y, int width, int max_len);

  const std::string& text() const { return text_; }
  // Cut to the maximum length; the cursor goes home.
  void set_text(std::string_view text);
  // Kept whole even when longer than the maximum length (a stored value the
  // user did not type must not lose digits); typing still cannot lengthen it.
  void set_text_whole(std::string_view text);
  void SetRules(unsigned rules) { vRules = rules; }
  unsigned get_rules() const { return vRules; }
  // Every letter typed becomes upper case (the English rule).
  void set_upper_case(bool on) { upper_ = on; }
  int width() const { return width_; }
  int max_length() const { return max_len_; }
  int cursor() const { return cursor_; }
  bool insert_mode() const { return vInsert; }
  bool first_key() const { return vFirstKey; }

  void Display(Ui& ui, tStatus status) override;
  tAction Select(Ui& ui, int key, int x, int y) override;
  // Editing keys only; Enter and the arrows up and down give nothing here.
  tAction ProcessKey(Ui& ui, int key, int x, int y) override;
  // The editing a key does (Backspace, Ctrl+Y, Del, Home, End, Left, Right,
  // Ins, characters), without the first-key state or the cursor: the
  // system's controls add their own results around it.
  void edit_key(Ui& ui, int key);

  // Editing primitives; a refused key beeps.
  void Backspace(Ui& ui);
  void Erase();
  void DeleteChar(Ui& ui);
  // Moving the cursor means the shown value is being edited, not replaced.
  void CursorHome() { cursor_ = 0; vFirstKey = false; }
  void CursorEnd() { cursor_ = static_cast<int>(text_.size()); vFirstKey = false; }
  void CursorLeft() { if (cursor_ > 0) --cursor_; vFirstKey = false; }
  void CursorRight() { if (cursor_ < static_cast<int>(text_.size())) ++cursor_; vFirstKey = false; }
  void InsertAction(Ui& ui, bool insert);
  void ProcessChar(Ui& ui, int code);
  // Scrolls the text so the cursor is in view, redraws the field and puts
  // the screen cursor on it.
  void MoveCursor(Ui& ui);
  void clear_first_key() { vFirstKey = false; }

 protected:
  // Whether the text may read `candidate` after an edit; number fields
  // narrow this.
  virtual bool valid(const std::string& /*candidate*/) const { return true; }

  unsigned vRules = AllowNull;
  bool vInsert = true;
  bool vFirstKey = false;

 private:
  int width_;
  int max_len_;
  bool upper_ = false;
  std::string text_;
  int cursor_ = 0;  // index in the text, 0 .. length
  int scroll_ = 0;  // index of the first character shown
};

// A text field.
class StringIOOBJ : public LineEditIOOBJ {
 public:
  StringIOOBJ(int x, int y, int width, int max_len) : LineEditIOOBJ(x, y, width, max_len) {}
  StringIOOBJ(int x, int y, int width) : LineEditIOOBJ(x, y, width, width) {}
  void SetValue(std::string_view text) { set_text(text); }
  const std::string& GetValue() const { return text(); }
};

}  // namespace tui
