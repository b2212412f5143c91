#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace quillabee {

// How a column of the comparison of a word and an answer reads.
enum class LetterMark {
    Same,    // the letter typed is the word's
    Wrong,   // another letter typed in its place
    Missing, // a letter of the word not typed (a gap below it)
    Extra,   // a letter typed that the word does not have (a gap above it)
    Swapped, // one of two neighbours typed the other way round (both columns so marked)
};

// Whether capitals count: exactly as the word has them, or not at all (A..Z and the code
// page's letters with a partner of the other case: Ç ç, Ü ü, É é, Ä ä, Å å, Æ æ, Ö ö, Ñ ñ,
// Σ σ, Φ φ).
enum class Capitals { Exact, Ignored };

// One column, the word's byte above the answer's, each a code page 437 byte or a gap.
struct AlignedColumn {
    std::optional<char> expected;
    std::optional<char> typed;
    LetterMark mark = LetterMark::Same;

    bool operator==(const AlignedColumn&) const = default;
};

// The word and the answer (code page 437, a byte a character) set one above the other, column by
// column, by the fewest edits: a swap of two neighbours, a wrong, a missing and an extra letter
// each count one. Of the alignments with the fewest edits, the one with the most letters the
// same is taken. Ties left are settled from the end of the words backwards, each column taken
// as the first of these that still leads to the best: the same letter, a swap, a wrong letter,
// an extra letter, a missing letter. So a difference stands at the earliest place it can: for
// "letter" typed "leter" the first t is the missing one.
std::vector<AlignedColumn> alignSpelling(std::string_view expected, std::string_view typed,
                                         Capitals capitals = Capitals::Exact);

// The two bytes as the same letter under the capitals rule.
bool sameLetter(char a, char b, Capitals capitals);

} // namespace quillabee
