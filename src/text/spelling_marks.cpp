/*
 * Turns an alignment into three rows of equal length, adding one byte to each row for every
 * column. The overload for two strings aligns them first, so "letter" typed "leter" gets a gap in
 * the typed row and a '^' in the third column.
 */
#include "text/spelling_marks.h"

namespace quillabee {

MarkedSpelling markSpelling(std::span<const AlignedColumn> columns) {
    MarkedSpelling marked;
    bool swapOpen = false; // the next Swapped column closes a pair
    for (const AlignedColumn& column : columns) {
        marked.word += column.expected.value_or(kSpellingGap);
        marked.typed += column.typed.value_or(kSpellingGap);
        switch (column.mark) {
        case LetterMark::Same:
            marked.marks += ' ';
            break;
        case LetterMark::Wrong:
        case LetterMark::Missing:
            marked.marks += '^';
            break;
        case LetterMark::Extra:
            marked.marks += '+';
            break;
        case LetterMark::Swapped:
            // Swapped columns come in adjacent pairs, so a flag is enough: "abcd" typed "badc"
            // gives "<><>".
            marked.marks += swapOpen ? '>' : '<';
            swapOpen = !swapOpen;
            break;
        }
    }
    return marked;
}

MarkedSpelling markSpelling(std::string_view expected, std::string_view typed, Capitals capitals) {
    return markSpelling(alignSpelling(expected, typed, capitals));
}

bool sameSpelling(std::string_view expected, std::string_view typed, Capitals capitals) {
    // Comparing lengths first also keeps typed[i] within its text below.
    if (expected.size() != typed.size()) {
        return false;
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (!sameLetter(expected[i], typed[i], capitals)) {
            return false;
        }
    }
    return true;
}

} // namespace quillabee
