#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillabee {

// How much of an offending input a message repeats.
inline constexpr std::size_t kQuotedCharacters = 40;

// A piece of input as a message may show it: at most `limit` characters, then "...";
// UTF-8 characters as they are, NUL as \0, other control characters and bytes that are not
// UTF-8 as \xHH, a backslash as \\. Nothing of it can move the cursor or recolour a terminal.
std::string quotedInput(std::string_view bytes, std::size_t limit = kQuotedCharacters);

// A file's name as a message shows it, by the same rule, but keeping the end, which tells the
// file: "..." and then the last `limit` characters.
std::string quotedName(std::string_view bytes, std::size_t limit = kQuotedCharacters);

} // namespace quillabee
