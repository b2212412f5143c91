#include "text/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillabee::testing {
namespace {

std::vector<std::string> allLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        lines.emplace_back(takeLine(text));
    }
    return lines;
}

TEST(TextLines, EndAtLineFeedCarriageReturnOrBoth) {
    EXPECT_EQ(allLines("a\nb\r\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // CR CR is two ends, LF CR two as well: only CR LF goes together.
    EXPECT_EQ(allLines("a\r\rb\n\rc\r\n"), (std::vector<std::string>{"a", "", "b", "", "c"}));
    EXPECT_EQ(allLines("\n"), (std::vector<std::string>{""}));
    EXPECT_EQ(lineEndLength("\r\nx"), 2u);
    EXPECT_EQ(lineEndLength("x\n"), 0u);
}

TEST(TextLines, BlanksGoFromBothEndsOnly) {
    EXPECT_EQ(withoutBlanks(" \t\xC2\xA0"
                            "a b\tc\xC2\xA0"
                            "d\xC2\xA0\t "),
              "a b\tc\xC2\xA0"
              "d");
    EXPECT_EQ(withoutBlanks("\xC2\xA0\t "), "");
    // Half a no-break space is not a blank.
    EXPECT_EQ(withoutBlanks("a\xC2"), "a\xC2");
}

} // namespace
} // namespace quillabee::testing
