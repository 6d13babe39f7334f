#pragma once
// The editor's clipboard: F4 copies the whole content of a record form, F5
// pastes it into a form of the same kind. It lives for the whole run, across
// vendors, and holds one kind at a time in effect: `copied` is the record
// copied to last, and only that kind can be pasted.
//
// It keeps one record per kind, made on first use; a form copies and pastes
// the members its carried rows are bound to (forms/record_form.hpp), so a
// text is cut to its record field and a number takes the record's type.
//
//   form.use_clipboard(st.clip.slot<catalogue::vendors>());
#include <map>
#include <memory>
#include <typeindex>

namespace editor {

class Clipboard {
 public:
  // One per run: forms hold on to its records while they run.
  Clipboard() = default;
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;

  // The clipboard record of kind R.
  template <class R>
  R& slot() {
    std::shared_ptr<void>& kept = slots_[std::type_index(typeid(R))];
    if (!kept) kept = std::make_shared<R>();
    return *static_cast<R*>(kept.get());
  }

  const void* copied = nullptr;  // the record copied to last; nullptr: empty

 private:
  std::map<std::type_index, std::shared_ptr<void>> slots_;
};

// Only the kind copied last can be pasted, and only into a form of that
// kind: one whose clipboard record is `slot`.
bool can_paste(const Clipboard& clip, const void* slot);

}  // namespace editor
