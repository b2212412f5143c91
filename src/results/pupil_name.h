#pragma once

#include <string>
#include <string_view>

namespace quillabee::results {

// A name without the blanks before and after it: spaces, tabs and no-break spaces, as a word of
// a list loses them (text_lines.h).
std::string_view withoutBlanks(std::string_view name);

// The name as pupils are told apart: without blanks at either end, A-Z and the Latin-1 capitals
// (the capitals a name typed in Quillabee can hold) in small letters. Ann, ann and " ANN "
// are one pupil; Annie is another.
std::string pupilKey(std::string_view name);

} // namespace quillabee::results
