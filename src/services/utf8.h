#pragma once

#include <string>
#include <string_view>

namespace quillabee::utf8 {

// What stands for a character that cannot be encoded or a sequence that cannot be decoded.
inline constexpr char32_t kReplacement = 0xFFFD;

// One character as UTF-8; a surrogate or a value past U+10FFFF as U+FFFD.
std::string encode(char32_t character);
// Decodes UTF-8 into characters; invalid sequences give U+FFFD.
std::u32string decode(std::string_view utf8);

} // namespace quillabee::utf8
