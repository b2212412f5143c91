#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillabee::utf8 {

// What stands for a character that cannot be encoded or a sequence that cannot be decoded.
inline constexpr char32_t kReplacement = 0xFFFD;

// A character read from the front of UTF-8 text, and the bytes it took.
struct Sequence {
    char32_t character = 0;
    std::size_t length = 0;
};

// One character as UTF-8; a surrogate or a value past U+10FFFF as U+FFFD.
std::string encode(char32_t character);
// The character of the valid UTF-8 sequence at the front of `bytes`; none for a stray
// continuation byte, a sequence cut short or broken, an overlong form, a surrogate or a value
// past U+10FFFF (and for no bytes at all).
std::optional<Sequence> decodeFront(std::string_view bytes);
// Decodes UTF-8 into characters; invalid sequences give U+FFFD.
std::u32string decode(std::string_view utf8);

} // namespace quillabee::utf8
