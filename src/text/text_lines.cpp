/*
 * Cuts text into lines and trims blanks using views only, so results point into the caller's text
 * and are valid no longer than it is.
 */
#include "text/text_lines.h"

#include <algorithm>

namespace quillabee {

namespace {

// Matched as a whole pair, because A0 alone can end another character: U+00E0 is C3 A0.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// The length of the blank at the front of `utf8`, 0 when it begins with none.
std::size_t blankAtFront(std::string_view utf8) {
    if (utf8.starts_with(' ') || utf8.starts_with('\t')) {
        return 1;
    }
    return utf8.starts_with(kNoBreakSpace) ? kNoBreakSpace.size() : 0;
}

std::size_t blankAtBack(std::string_view utf8) {
    if (utf8.ends_with(' ') || utf8.ends_with('\t')) {
        return 1;
    }
    return utf8.ends_with(kNoBreakSpace) ? kNoBreakSpace.size() : 0;
}

} // namespace

std::size_t lineEndLength(std::string_view text) {
    if (text.starts_with("\r\n")) {
        return 2;
    }
    return text.starts_with('\r') || text.starts_with('\n') ? 1 : 0;
}

std::string_view takeLine(std::string_view& text) {
    // Without a line end the search gives npos, which min turns into the whole text.
    const std::size_t end = std::min(text.find_first_of(kLineEndBytes), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end);
    // Removes one line end only, so "a\n\nb" yields "a", an empty line and "b".
    text.remove_prefix(lineEndLength(text));
    return line;
}

std::string_view withoutBlanks(std::string_view utf8) {
    while (std::size_t length = blankAtFront(utf8)) {
        utf8.remove_prefix(length);
    }
    while (std::size_t length = blankAtBack(utf8)) {
        utf8.remove_suffix(length);
    }
    return utf8;
}

} // namespace quillabee
