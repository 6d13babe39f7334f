#pragma once
// Code page 437 <-> Unicode. Texts in memory are CP437 bytes; only the
// terminal converts, when it draws and when it reads a typed character.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

char32_t cp437_to_unicode(unsigned char byte);
// The CP437 byte of a typed character; nullopt when the code page has none.
std::optional<unsigned char> unicode_to_cp437(char32_t code);

std::string cp437_to_utf8(std::string_view bytes);
void append_utf8(std::string& out, char32_t code);

}  // namespace platform
