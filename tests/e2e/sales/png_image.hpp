#pragma once
// Just enough of PNG to look at a browser's screenshot: 8-bit RGB or RGBA,
// not interlaced, as Chromium writes them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace salestest {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
};

// Nothing when the bytes are not such a PNG.
std::optional<Image> decode_png(const std::string& bytes);

}  // namespace salestest
