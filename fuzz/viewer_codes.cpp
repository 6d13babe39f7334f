// links: korv_viewer
// Any bytes as a message: the conversion ends, never lets a Ctrl-A or a
// byte 0 through to the caller, and the closing code leaves normal colours.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "viewer/code_printer.hpp"
#include "viewer/key_wait.hpp"
#include "viewer/output.hpp"

namespace {

// Pause prompts take their path too, without anyone to wait for.
class AlwaysKey : public viewer::KeyWait {
 public:
  bool interactive() const override { return true; }
  void wait_for_key() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  viewer::StringSink sink;
  viewer::Output out(sink, 64);
  AlwaysKey keys;
  viewer::CodePrinter printer(out, keys);
  printer.print(std::string_view(reinterpret_cast<const char*>(data), size));
  printer.code('n');
  out.flush();
  std::string_view shown = sink.bytes();
  if (shown.find('\x01') != std::string_view::npos) std::abort();
  if (shown.find('\0') != std::string_view::npos) std::abort();
  if (printer.curatr() != viewer::kNormal) std::abort();
  return 0;
}
