#pragma once
// For a look at a message file on the sysop's own UTF-8 terminal: the text's
// code page 437 letters and box characters become UTF-8 on the way out.
// Bytes below 128 pass unchanged, so line ends and the ANSI sequences made
// from the Ctrl-A codes still work. Callers' terminals get the bytes as they
// are, never this.
#include <string>

#include "viewer/output.hpp"

namespace viewer {

class Utf8PreviewSink : public ByteSink {
 public:
  explicit Utf8PreviewSink(ByteSink& next) : next_(next) {}
  void write(const char* data, std::size_t size) override;

 private:
  ByteSink& next_;
  std::string converted_;
};

}  // namespace viewer
