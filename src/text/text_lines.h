#pragma once

#include <cstddef>
#include <string_view>

namespace quillabee {

// The line rules of every text the programs read (key scripts, word lists, display lists,
// results): a line ends at a line feed, a carriage return and a line feed, or a carriage return
// alone (an old Mac text file), whichever system wrote it.
inline constexpr std::string_view kLineEndBytes = "\r\n";

// The length of the line end at the front of `text`: 2 for CR LF, 1 for a lone CR or LF, 0 when
// `text` does not begin with one.
std::size_t lineEndLength(std::string_view text);

// The first line of `text`, without its end; `text` loses the line and its end. A last line
// without an end is a line too; an empty `text` has none left (check before calling).
std::string_view takeLine(std::string_view& text);

// `utf8` without the blanks at either end: spaces, tabs and no-break spaces (U+00A0), as a
// word from a file or a form is taken.
std::string_view withoutBlanks(std::string_view utf8);

} // namespace quillabee
