#pragma once
// Text with Synchronet Ctrl-A codes, sent to the caller as ANSI: a Ctrl-A and
// the byte after it are one code; every other byte goes out unchanged; a
// byte 0 ends the text.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "viewer/attribute.hpp"
#include "viewer/key_wait.hpp"
#include "viewer/output.hpp"

namespace viewer {

inline constexpr char kCtrlA = '\x01';

class CodePrinter {
 public:
  CodePrinter(Output& out, KeyWait& keys);

  void print(std::string_view text);
  // The same for text that arrives in pieces (from a pipe, or a file read a
  // piece at a time): a code may be split between two pieces. False once a
  // byte 0 has ended the text; the rest is not looked at. end_of_text()
  // closes the stream.
  bool print_part(std::string_view piece);
  void end_of_text() { code_pending_ = false; }
  // One code (the byte after a Ctrl-A).
  void code(char c);

  // The terminal's attribute as far as this printer has set it. It starts
  // at 0, not at normal: the caller's real colours are unknown.
  Attribute curatr() const { return curatr_; }

 private:
  // What one code does from one attribute: the bytes it writes and the
  // attribute it leaves. The bytes are copied out whole, `length` of them
  // counted: one copy of a fixed size instead of a call per code.
  struct Change {
    char bytes[22];  // the longest change is 22 bytes
    unsigned char length;
    bool fast;  // printed from the table (not the pause, not a byte 0)
    // The changes from the attribute this one leaves; null until it is
    // worked out.
    const Change* next_row;
  };
  static_assert(sizeof(Change) == 32, "the fast way copies a change as 32 bytes");

  // The room in the output block the fast way keeps for a chunk of 64
  // bytes: the bytes, a change for each of 32 codes, and what the copies
  // of 32 write past their ends.
  static constexpr std::size_t kChunkRoom = 64 + 32 * 22 + 2 * 32;
  // Blocks smaller than this (tests) go the plain way.
  static constexpr std::size_t kFastBlock = 4 * kChunkRoom;
  // The fast way stops this far before the end of a piece: it reads 64
  // bytes at a time, from one past the start of a chunk.
  static constexpr std::size_t kFastTail = 64 + 16;
  // Prints from `p` to near `end` (or to a byte 0, which it leaves for the
  // plain way); returns where it stopped.
  const char* print_fast(const char* p, const char* end);
  // The change of code byte `c` from the current attribute, worked out the
  // first time it is met and looked up from then on.
  const Change& change_for(unsigned char c);
  void pause();

  Output& out_;
  KeyWait& keys_;
  Attribute curatr_ = 0;
  bool code_pending_ = false;  // a piece ended with the Ctrl-A of a code
  // The change of every code byte from every attribute, at attribute * 256
  // + code byte. Zeroed pages from the system: only the rows of attributes
  // that occur are ever touched.
  struct FreeTable {
    void operator()(Change* table) const { std::free(table); }
  };
  std::unique_ptr<Change[], FreeTable> changes_;
};

}  // namespace viewer
