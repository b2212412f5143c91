#include "text/spelling_marks.h"

#include <gtest/gtest.h>

#include <string>

namespace quillabee {
namespace {

// The three rows as a screen shows them; '.' stands for the gap here.
struct MarksCase {
    const char* expected;
    const char* typed;
    Capitals capitals;
    const char* word;
    const char* answer;
    const char* marks;
};

std::string dotted(std::string row) {
    for (char& c : row) {
        if (c == kSpellingGap) {
            c = '.';
        }
    }
    return row;
}

TEST(SpellingMarks, EachKindHasItsOwnSignBeneathIt) {
    const MarksCase cases[] = {
        {"letter", "leter", Capitals::Exact, "letter", "le.ter", "  ^   "},
        {"friend", "freind", Capitals::Exact, "friend", "freind", "  <>  "},
        {"abcd", "badc", Capitals::Exact, "abcd", "badc", "<><>"},
        {"cat", "catt", Capitals::Exact, "ca.t", "catt", "  + "},
        {"cat", "cot", Capitals::Exact, "cat", "cot", " ^ "},
        {"cat", "Cat", Capitals::Exact, "cat", "Cat", "^  "},
        {"cat", "Cat", Capitals::Ignored, "cat", "Cat", "   "},
        {"cat", "", Capitals::Exact, "cat", "...", "^^^"},
    };
    for (const MarksCase& c : cases) {
        SCOPED_TRACE(std::string(c.expected) + " typed as " + c.typed);
        MarkedSpelling marked = markSpelling(c.expected, c.typed, c.capitals);
        EXPECT_EQ(dotted(marked.word), c.word);
        EXPECT_EQ(dotted(marked.typed), c.answer);
        EXPECT_EQ(marked.marks, c.marks);
        // Judging and marking agree: no mark exactly when the answer is right.
        EXPECT_EQ(sameSpelling(c.expected, c.typed, c.capitals),
                  marked.marks.find_first_not_of(' ') == std::string::npos);
    }
}

} // namespace
} // namespace quillabee
