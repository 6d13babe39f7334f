#pragma once
// Text with Synchronet Ctrl-A codes, sent to the caller as ANSI: a Ctrl-A and
// the byte after it are one code; every other byte goes out unchanged; a
// byte 0 ends the text.
#include <string_view>

#include "viewer/attribute.hpp"
#include "viewer/key_wait.hpp"
#include "viewer/output.hpp"

namespace viewer {

inline constexpr char kCtrlA = '\x01';

class CodePrinter {
 public:
  CodePrinter(Output& out, KeyWait& keys) : out_(out), keys_(keys) {}

  void print(std::string_view text);
  // One code (the byte after a Ctrl-A).
  void code(char c);

  // The terminal's attribute as far as this printer has set it. It starts
  // at 0, not at normal: the caller's real colours are unknown.
  Attribute curatr() const { return curatr_; }

 private:
  void pause();

  Output& out_;
  KeyWait& keys_;
  Attribute curatr_ = 0;
};

}  // namespace viewer
