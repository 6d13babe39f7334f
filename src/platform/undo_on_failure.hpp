#pragma once
// Undoes a half-made step (a temporary file, a staging folder) when the
// scope is left before dismiss(): by an exception or an early return.
#include <utility>

namespace platform {

template <class Undo>
class UndoOnFailure {
 public:
  explicit UndoOnFailure(Undo undo) : undo_(std::move(undo)) {}
  ~UndoOnFailure() {
    if (armed_) undo_();
  }
  UndoOnFailure(const UndoOnFailure&) = delete;
  UndoOnFailure& operator=(const UndoOnFailure&) = delete;

  // The step succeeded: nothing is undone.
  void dismiss() { armed_ = false; }

 private:
  Undo undo_;
  bool armed_ = true;
};

}  // namespace platform
