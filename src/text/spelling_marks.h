#pragma once

#include <span>
#include <string>
#include <string_view>

#include "text/spelling_alignment.h"

namespace quillabee {

// A gap in a row of the comparison, a letter the other row has and this one has not: code page
// 437's bullet dot, which stands clear of a mark beneath it as an underscore would not.
inline constexpr char kSpellingGap = '\xF9';

// The comparison of a word and an answer as three rows of one byte a column, so that the marks
// stand beneath the letters they mark without colour:
// - word:  the word's letters, a gap above each extra letter typed;
// - typed: the answer's letters, a gap where a letter of the word is missing;
// - marks: ' ' same, '^' a wrong or a missing letter, '+' an extra letter, '<' and '>' under the
//   two letters of a swapped pair.
struct MarkedSpelling {
    std::string word;
    std::string typed;
    std::string marks;
};

MarkedSpelling markSpelling(std::span<const AlignedColumn> columns);
MarkedSpelling markSpelling(std::string_view expected, std::string_view typed, Capitals capitals);

// The answer is the word under the capitals rule: the same length, each letter the same. The one
// comparison that both judges an answer and leaves its letters unmarked.
bool sameSpelling(std::string_view expected, std::string_view typed, Capitals capitals);

} // namespace quillabee
