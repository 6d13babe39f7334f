/*
 * Converts each block on its way to the next sink: bytes below 0x80 are copied, and each higher
 * byte becomes the UTF-8 of its code page 437 character.
 */
#include "viewer/utf8_preview.hpp"

#include "platform/cp437.hpp"

namespace viewer {

void Utf8PreviewSink::write(const char* data, std::size_t size) {
  converted_.clear();
  for (std::size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(data[i]);
    if (byte < 0x80) converted_ += static_cast<char>(byte);
    else platform::append_utf8(converted_, platform::cp437_to_unicode(byte));
  }
  next_.write(converted_.data(), converted_.size());
}

}  // namespace viewer
