#pragma once

#include <cstddef>

namespace quillabee {

// The longest text the game says, in characters of the code page: a sentence of a word list,
// said with its word and never typed. The list reader refuses a longer sentence, and speech
// takes one this long at its slowest speed.
inline constexpr std::size_t kLongestSpokenText = 1000;

} // namespace quillabee
