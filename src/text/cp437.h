#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillabee::cp437 {

// The Unicode character that a code page 437 byte shows (0x00 shows as a blank).
char32_t toUnicode(std::uint8_t byte);
// The byte for a typed Unicode character: printable characters only (0x20..0x7E, 0x80..0xFF),
// none for control characters or characters the code page lacks.
std::optional<std::uint8_t> fromUnicode(char32_t character);
// True for A..Z, a..z and the code page's letters that Unicode counts as letters (Ç, é, ß ...).
bool isLetter(std::uint8_t byte);

// UTF-8 text from bytes, each byte as the character it shows; 0 as a blank. (The UTF-8
// coder itself is in utf8.h.)
std::string toUtf8(std::string_view bytes);

} // namespace quillabee::cp437
