#pragma once
// The caller's keyboard, as far as the viewer needs it: the pause code waits
// for one key, and only when someone sits at a terminal to press it.
namespace viewer {

class KeyWait {
 public:
  virtual ~KeyWait() = default;
  // Someone can answer a pause prompt.
  virtual bool interactive() const = 0;
  // Returns after one key press.
  virtual void wait_for_key() = 0;
};

// Standard input and output are a terminal: one key read in raw mode, the
// terminal's mode restored afterwards. Without a terminal it never waits.
class TerminalKeyWait : public KeyWait {
 public:
  bool interactive() const override;
  void wait_for_key() override;
};

// Batch runs and redirected output: nobody to press a key.
class NoKeyWait : public KeyWait {
 public:
  bool interactive() const override { return false; }
  void wait_for_key() override {}
};

}  // namespace viewer
