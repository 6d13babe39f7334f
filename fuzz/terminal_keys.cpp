// links: korv_curses
// Terminal input decoding: any stream of characters, key codes, mouse
// reports and pauses must decode without a crash, and must never leave the
// decoder stuck in a sequence after a pause.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tui/curses/key_decoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tui::KeyDecoder decoder;
  std::uint64_t now = 0;
  for (std::size_t i = 0; i < size; ++i) {
    std::uint8_t b = data[i];
    now += b & 0x0F;
    // Bytes 0xF8-0xFF steer: key codes, mouse, pauses; the rest are characters
    // (a 0xF0 prefix makes the next two bytes a wide character).
    switch (b) {
      case 0xF0:
        if (i + 2 < size) {
          decoder.feed_char(static_cast<char32_t>(data[i + 1] << 8 | data[i + 2]), now);
          i += 2;
        }
        break;
      case 0xF8:
        if (i + 1 < size) decoder.feed_key(0400 + data[++i] * 2, "", now);
        break;
      case 0xF9:
        if (i + 1 < size) decoder.feed_key(01000 + data[++i], "kLFT5", now);
        break;
      case 0xFA:
      case 0xFB:
      case 0xFC:
      case 0xFD:
        if (i + 2 < size) {
          decoder.feed_mouse(static_cast<tui::MouseAction>(b - 0xFA), data[i + 1], data[i + 2], now);
          i += 2;
        }
        break;
      case 0xFE:
        decoder.feed_pause(now);
        break;
      default:
        decoder.feed_char(b, now);
        break;
    }
    while (auto e = decoder.take()) {
      if (e->kind == tui::EventKind::Key && (e->key <= 0 || e->key > 512)) std::abort();
    }
  }
  decoder.feed_pause(now);
  if (decoder.in_sequence()) std::abort();
  decoder.take_refusals();
  return 0;
}
