/*
 * Decodes a screenshot's PNG bytes into 0xRRGGBB pixels. It walks the chunks, takes the size and
 * colour type from IHDR, joins all IDAT data, and inflates it with zlib in one call. Then it
 * undoes each row's filter against the row above it. Only 8-bit, non-interlaced RGB or RGBA images
 * are accepted, and alpha is dropped.
 */
#include "png_image.hpp"

#include <zlib.h>

#include <cstdlib>

namespace salestest {

namespace {

// A big-endian 32-bit read. Each byte goes through unsigned char so that high bytes are not
// sign-extended; for example, 00 00 01 86 reads as 390.
std::uint32_t be32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// Returns whichever of a, b and c is nearest to a + b − c, with ties going to a, then b. For a=10,
// b=20, c=15: p=15, pa=5, pb=5, pc=0, so the result is c.
int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace

std::optional<Image> decode_png(const std::string& bytes) {
  if (bytes.size() < 8 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
  Image image;
  int channels = 0;
  std::string compressed;
  // A chunk takes 12 + length bytes: 4 for the length, 4 for the type, the data, and a 4-byte CRC.
  // The CRC is not checked.
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const std::uint32_t length = be32(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    if (at + 12 + length > bytes.size()) return std::nullopt;
    const std::string data = bytes.substr(at + 8, length);
    if (type == "IHDR") {
      image.width = static_cast<int>(be32(data, 0));
      image.height = static_cast<int>(be32(data, 4));
      const int depth = data[8], colour = data[9], interlace = data[12];
      // Bit depth 8, no interlace, and colour type 2 (RGB, 3 channels) or 6 (RGBA, 4 channels).
      if (depth != 8 || interlace != 0 || (colour != 2 && colour != 6)) return std::nullopt;
      channels = colour == 2 ? 3 : 4;
    } else if (type == "IDAT") {
      compressed += data;
    }
    at += 12 + length;
  }
  if (channels == 0 || image.width <= 0 || image.height <= 0) return std::nullopt;
  const std::size_t stride = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(channels);
  // Each row holds one filter byte plus stride bytes. The inflated data must fill this buffer
  // exactly, or the image is refused.
  std::string raw((stride + 1) * static_cast<std::size_t>(image.height), '\0');
  uLongf raw_size = static_cast<uLongf>(raw.size());
  if (::uncompress(reinterpret_cast<Bytef*>(raw.data()), &raw_size, reinterpret_cast<const Bytef*>(compressed.data()),
                   static_cast<uLong>(compressed.size())) != Z_OK ||
      raw_size != raw.size())
    return std::nullopt;
  // previous starts as zeros, so the first row sees 0 as the row above.
  std::vector<unsigned char> previous(stride, 0), row(stride);
  for (int y = 0; y < image.height; ++y) {
    const char* line = raw.data() + static_cast<std::size_t>(y) * (stride + 1);
    const int filter = line[0];
    for (std::size_t x = 0; x < stride; ++x) {
      const int value = static_cast<unsigned char>(line[1 + x]);
      // a is the same channel one pixel to the left in the row already unfiltered. It is 0 for the
      // first pixel.
      const int a = x >= static_cast<std::size_t>(channels) ? row[x - static_cast<std::size_t>(channels)] : 0;
      const int b = previous[x];
      const int c = x >= static_cast<std::size_t>(channels) ? previous[x - static_cast<std::size_t>(channels)] : 0;
      int out = value;
      switch (filter) {
        case 0: break;
        case 1: out = value + a; break;
        case 2: out = value + b; break;
        // The average filter rounds down, as integer division does on these non-negative sums.
        case 3: out = value + (a + b) / 2; break;
        case 4: out = value + paeth(a, b, c); break;
        default: return std::nullopt;
      }
      // Masking with 0xFF wraps each sum modulo 256, as the filters require.
      row[x] = static_cast<unsigned char>(out & 0xFF);
    }
    for (int x = 0; x < image.width; ++x) {
      const unsigned char* p = row.data() + static_cast<std::size_t>(x) * static_cast<std::size_t>(channels);
      // Only the first three channels are used; a fourth (alpha) is skipped.
      image.pixels.push_back(static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2]);
    }
    // After the swap the finished row is the one above, and the old buffer is overwritten by the
    // next row.
    previous.swap(row);
  }
  return image;
}

}  // namespace salestest
