// links: korv_viewer
// Any bytes as a message: the conversion ends, never lets a Ctrl-A or a
// byte 0 through to the caller, the closing code leaves normal colours, and
// the fast way through long text gives the bytes of the plain way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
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

// The text through a printer into blocks of `block` bytes, the closing code
// after it. Small blocks take the plain way a code at a time, large ones
// the fast way.
std::string shown(std::string_view text, std::size_t block, viewer::Attribute& curatr) {
  viewer::StringSink sink;
  viewer::Output out(sink, block);
  AlwaysKey keys;
  viewer::CodePrinter printer(out, keys);
  printer.print(text);
  printer.code('n');
  out.flush();
  curatr = printer.curatr();
  return sink.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  viewer::Attribute curatr = 0;
  const std::string plain_way = shown(text, 64, curatr);
  if (plain_way.find('\x01') != std::string::npos) std::abort();
  if (plain_way.find('\0') != std::string::npos) std::abort();
  if (curatr != viewer::kNormal) std::abort();
  // The fast way gives the same bytes.
  if (shown(text, viewer::Output::kBlockSize, curatr) != plain_way) std::abort();
  return 0;
}
