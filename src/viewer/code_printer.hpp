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
  // The same for text that arrives in pieces (from a pipe): a code may be
  // split between two pieces. False once a byte 0 has ended the text; the
  // rest is not looked at. end_of_text() closes the stream.
  bool print_part(std::string_view piece);
  void end_of_text() { code_pending_ = false; }
  // One code (the byte after a Ctrl-A).
  void code(char c);

  // The terminal's attribute as far as this printer has set it. It starts
  // at 0, not at normal: the caller's real colours are unknown.
  Attribute curatr() const { return curatr_; }

 private:
  // Writes the plain bytes of `text` from `pos` up to the next Ctrl-A or
  // byte 0 (or the end) and returns where it stopped.
  std::size_t copy_plain(std::string_view text, std::size_t pos);
  void pause();

  Output& out_;
  KeyWait& keys_;
  Attribute curatr_ = 0;
  bool code_pending_ = false;  // a piece ended with the Ctrl-A of a code
};

}  // namespace viewer
