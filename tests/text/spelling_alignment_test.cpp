#include "text/spelling_alignment.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quillabee {
namespace {

// A case: the word, the answer and the columns expected, written as a screen would show
// them: the word's row, the answer's row ('_' a gap) and a row of marks ('.' same, 'w'
// wrong, 'm' missing, 'x' extra, 's' swapped). Bytes above 0x7F are code page 437.
struct AlignmentCase {
    const char* name;
    std::string_view expected;
    std::string_view typed;
    Capitals capitals;
    std::string_view above;
    std::string_view below;
    std::string_view marks;
};

void PrintTo(const AlignmentCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<AlignedColumn> columnsOf(const AlignmentCase& c) {
    std::vector<AlignedColumn> columns;
    for (std::size_t k = 0; k < c.marks.size(); ++k) {
        AlignedColumn column;
        if (c.above[k] != '_') {
            column.expected = c.above[k];
        }
        if (c.below[k] != '_') {
            column.typed = c.below[k];
        }
        switch (c.marks[k]) {
        case '.':
            column.mark = LetterMark::Same;
            break;
        case 'w':
            column.mark = LetterMark::Wrong;
            break;
        case 'm':
            column.mark = LetterMark::Missing;
            break;
        case 'x':
            column.mark = LetterMark::Extra;
            break;
        default:
            column.mark = LetterMark::Swapped;
            break;
        }
        columns.push_back(column);
    }
    return columns;
}

// The columns back in the same three rows, for a readable failure.
std::string rowsOf(const std::vector<AlignedColumn>& columns) {
    std::string above;
    std::string below;
    std::string marks;
    for (const AlignedColumn& column : columns) {
        above += column.expected.value_or('_');
        below += column.typed.value_or('_');
        constexpr std::string_view kMarks = ".wmxs";
        marks += kMarks[static_cast<std::size_t>(column.mark)];
    }
    return above + "\n" + below + "\n" + marks;
}

class SpellingAlignment : public testing::TestWithParam<AlignmentCase> {};

TEST_P(SpellingAlignment, MarksEveryColumn) {
    const AlignmentCase& c = GetParam();
    ASSERT_EQ(c.above.size(), c.marks.size());
    ASSERT_EQ(c.below.size(), c.marks.size());
    const std::vector<AlignedColumn> columns = alignSpelling(c.expected, c.typed, c.capitals);
    EXPECT_EQ(columns, columnsOf(c)) << "got\n" << rowsOf(columns);
}

constexpr Capitals kExact = Capitals::Exact;
constexpr Capitals kIgnored = Capitals::Ignored;

INSTANTIATE_TEST_SUITE_P(
    Cases, SpellingAlignment,
    testing::Values(
        AlignmentCase{"Identical", "cat", "cat", kExact, "cat", "cat", "..."},
        AlignmentCase{"SwapInside", "friend", "freind", kExact, "friend", "freind", "..ss.."},
        AlignmentCase{"SwapAtStart", "tea", "eta", kExact, "tea", "eta", "ss."},
        AlignmentCase{"SwapAtEnd", "was", "wsa", kExact, "was", "wsa", ".ss"},
        AlignmentCase{"MissingLetterIsAGap", "because", "becuse", kExact, "because", "bec_use", "...m..."},
        AlignmentCase{"ExtraLetter", "cat", "cart", kExact, "ca_t", "cart", "..x."},
        AlignmentCase{"ExtraLetterFirst", "ant", "pant", kExact, "_ant", "pant", "x..."},
        AlignmentCase{"WrongLetter", "sun", "son", kExact, "sun", "son", ".w."},
        // A double letter typed single: the first of the two is the missing one.
        AlignmentCase{"DoubleLetterTypedSingle", "letter", "leter", kExact, "letter", "le_ter", "..m..."},
        // A single letter typed double: the first of the two typed is the extra one.
        AlignmentCase{"SingleLetterTypedDouble", "until", "untill", kExact, "unti_l", "untill", "....x."},
        // Two gaps keep more letters the same than two wrong letters would.
        AlignmentCase{"DoubleLetterMovedAlong", "necessary", "neccesary", kExact, "ne_cessary", "necce_sary",
                      "..x..m...."},
        AlignmentCase{"NothingAlike", "cat", "dogs", kExact, "_cat", "dogs", "xwww"},
        AlignmentCase{"CapitalCountsExactly", "Monday", "monday", kExact, "Monday", "monday", "w....."},
        AlignmentCase{"CapitalIgnored", "Monday", "monday", kIgnored, "Monday", "monday", "......"},
        AlignmentCase{"AllCapitalsIgnored", "Monday", "MONDAY", kIgnored, "Monday", "MONDAY", "......"},
        AlignmentCase{"IgnoringCapitalsKeepsOtherLetters", "Cat", "cot", kIgnored, "Cat", "cot", ".w."},
        AlignmentCase{"SwapWithCapitalsIgnored", "receive", "RECIEVE", kIgnored, "receive", "RECIEVE",
                      "...ss.."},
        // é (0x82) is not e, with capitals or without.
        AlignmentCase{"AccentIsALetterOfItsOwn", "caf\x82", "cafe", kIgnored, "caf\x82", "cafe", "...w"},
        // é É (0x82 0x90), ä Ä (0x84 0x8E), ñ Ñ (0xA4 0xA5), σ Σ (0xE5 0xE4), φ Φ (0xED 0xE8).
        AlignmentCase{"CodePageCapitalsExact", "\x82\x84\xA4\xE5\xED", "\x90\x8E\xA5\xE4\xE8", kExact,
                      "\x82\x84\xA4\xE5\xED", "\x90\x8E\xA5\xE4\xE8", "wwwww"},
        AlignmentCase{"CodePageCapitalsIgnored", "\x82\x84\xA4\xE5\xED", "\x90\x8E\xA5\xE4\xE8", kIgnored,
                      "\x82\x84\xA4\xE5\xED", "\x90\x8E\xA5\xE4\xE8", "....."},
        // ß (0xE1) has no capital in the code page; ÿ (0x98) neither.
        AlignmentCase{"NoCapitalPartner", "\xE1\x98", "SY", kIgnored, "\xE1\x98", "SY", "ww"},
        AlignmentCase{"SwapBeyondAscii", "ni\xA4o", "n\xA4io", kExact, "ni\xA4o", "n\xA4io", ".ss."},
        AlignmentCase{"OneLetterSame", "a", "a", kExact, "a", "a", "."},
        AlignmentCase{"OneLetterWrong", "a", "b", kExact, "a", "b", "w"},
        AlignmentCase{"OneLetterMissing", "a", "", kExact, "a", "_", "m"},
        AlignmentCase{"OneLetterWithExtra", "a", "an", kExact, "a_", "an", ".x"},
        AlignmentCase{"OneCapitalExact", "I", "i", kExact, "I", "i", "w"},
        AlignmentCase{"OneCapitalIgnored", "I", "i", kIgnored, "I", "i", "."},
        AlignmentCase{"EmptyAnswer", "cat", "", kExact, "cat", "___", "mmm"}),
    [](const testing::TestParamInfo<AlignmentCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillabee
