/*
 * Feeds text in small pieces to the readers that put a limit on input, and checks how odd input is
 * quoted for messages. linesOf collects what a LineReader gives for one piece size; the cases run
 * it with several sizes, because the result must not depend on where a read ends. The limit tests
 * take the longest input allowed and one beyond it, and compare the error's line number and
 * wording. The quoting tests fix which bytes are escaped and where a long text is cut.
 */
#include "platform/bounded_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/quoted_input.h"

namespace quillabee::host {
namespace {

// The whole input may have 1000 bytes here; pieceBytes sets how the text is split, not what may be
// read.
std::vector<std::string> linesOf(std::string_view text, std::size_t pieceBytes, std::size_t lineLimit = 100) {
    TextSource source(text, pieceBytes);
    LineReader reader(source, "the list", lineLimit, 1000);
    std::vector<std::string> lines;
    while (std::optional<std::string_view> line = reader.next()) {
        // Copied into a string at once, so the list does not lean on the reader's view after the
        // next call.
        lines.emplace_back(*line);
        // The number is that of the line just returned, counted from 1.
        EXPECT_EQ(reader.lineNumber(), static_cast<int>(lines.size()));
    }
    return lines;
}

struct LinesCase {
    const char* text;
    std::vector<std::string> lines;
};

class LineReaderLines : public ::testing::TestWithParam<LinesCase> {};

// Every piece size, so that a line end split between two reads is still one line end.
TEST_P(LineReaderLines, EndAtLineFeedsCarriageReturnsAndBoth) {
    // Pieces of 1 split each "\r\n" between two reads; 65536 gives each text in one.
    for (std::size_t piece : {1u, 2u, 3u, 7u, 65536u}) {
        EXPECT_EQ(linesOf(GetParam().text, piece), GetParam().lines) << "pieces of " << piece;
    }
}

// A line end at the close of the text starts no further line, and empty text has none. "\n\r\n\r"
// is three ends: line feed, the pair, carriage return. "\n\r" is not a pair, so "a\n\rb" has an
// empty line in the middle.
INSTANTIATE_TEST_SUITE_P(
    Texts, LineReaderLines,
    ::testing::Values(LinesCase{"", {}}, LinesCase{"a", {"a"}}, LinesCase{"a\nb\n", {"a", "b"}},
                      LinesCase{"a\r\nb\r\n", {"a", "b"}}, LinesCase{"a\rb\r", {"a", "b"}},
                      LinesCase{"a\r\rb", {"a", "", "b"}}, LinesCase{"\n\r\n\r", {"", "", ""}},
                      LinesCase{"a\n\rb", {"a", "", "b"}}));

TEST(LineReaderLimits, ALongLineIsRefusedWithItsNumberAndALongInputWithItsName) {
    // 101 bytes is one over the limit given by default to linesOf, and the long line is the
    // second.
    std::string text = "ok\n" + std::string(101, 'x') + "\n";
    try {
        linesOf(text, 7);
        FAIL() << "accepted a line of 101 bytes";
    } catch (const InputError& error) {
        EXPECT_EQ(error.line(), 2);
        EXPECT_STREQ(error.what(), "a line longer than 100 bytes, the most a line may be");
    }
    // Exactly 100 bytes pass, even without a line end.
    EXPECT_EQ(linesOf(std::string(100, 'x'), 7).size(), 1u);

    // Each line is empty, so the line limit is not reached and the limit of 1000 for the whole has
    // to stop the loop.
    std::string endless(2000, '\n');
    TextSource source(endless, 64);
    LineReader reader(source, "the list", 100, 1000);
    try {
        while (reader.next()) {
        }
        FAIL() << "read past the limit";
    } catch (const InputError& error) {
        EXPECT_EQ(error.line(), 0);
        EXPECT_STREQ(error.what(), "the list is longer than 1000 bytes, the most it may be");
    }
}

TEST(ReadAtMost, ReadsUpToTheLimitAndRefusesOneByteMore) {
    std::string text(3 * kMegabyte, 'k');
    TextSource exact(text);
    EXPECT_EQ(readAtMost(exact, 3 * kMegabyte, "the key script k").size(), 3 * kMegabyte);
    text.push_back('k');
    // A new source, because the first has been read to its end and the text has grown since.
    TextSource over(text);
    try {
        readAtMost(over, 3 * kMegabyte, "the key script k");
        FAIL() << "read past the limit";
    } catch (const InputError& error) {
        // A limit of whole megabytes is given in MB, unlike the 1000 bytes above.
        EXPECT_STREQ(error.what(), "the key script k is longer than 3 MB, the most it may be");
    }
}

struct QuoteCase {
    // A std::string and not a char pointer, since some inputs contain zero bytes.
    std::string input;
    std::string quoted;
};

class QuotedInput : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedInput, ShowsControlsAsEscapesAndKeepsItShort) {
    EXPECT_EQ(quotedInput(GetParam().input), GetParam().quoted);
}

// Forty characters are kept and the 41st brings the dots. The limit counts the input, not its
// escapes: 45 zero bytes give forty "\0", 80 characters long. "2J" is a literal of its own because
// a hex escape would take in the 2.
INSTANTIATE_TEST_SUITE_P(
    Inputs, QuotedInput,
    ::testing::Values(QuoteCase{"Enter", "Enter"}, QuoteCase{std::string("a\0b", 3), "a\\0b"},
                      QuoteCase{"\x1b[31m", "\\x1b[31m"}, QuoteCase{"\t\r\n\x7f", "\\x09\\x0d\\x0a\\x7f"},
                      QuoteCase{"a\\b", "a\\\\b"},
                      // UTF-8 stays readable; a C1 control, a broken sequence and a stray byte do not pass.
                      QuoteCase{"\xC3\xA4\xE2\x82\xAC", "\xC3\xA4\xE2\x82\xAC"},
                      QuoteCase{"\xC2\x9B"
                                "2J",
                                "\\xc2\\x9b2J"},
                      QuoteCase{"\xE2\x82", "\\xe2\\x82"},
                      QuoteCase{std::string(40, 'a'), std::string(40, 'a')},
                      QuoteCase{std::string(41, 'a'), std::string(40, 'a') + "..."},
                      QuoteCase{std::string(45, '\0'), [] {
                                    std::string escapes;
                                    for (int i = 0; i < 40; ++i) {
                                        escapes += "\\0";
                                    }
                                    return escapes + "...";
                                }()}));

TEST(QuotedName, KeepsTheEndOfALongNameByTheSameRule) {
    EXPECT_EQ(quotedName("week.txt"), "week.txt");
    EXPECT_EQ(quotedName(std::string(40, 'a')), std::string(40, 'a'));
    // The last 40 characters are 33 of the b's and the 7 of "/w", the escape byte and ".txt". That
    // byte counts once although it is shown as four characters.
    EXPECT_EQ(quotedName("/home/" + std::string(40, 'b') + "/w\x1b.txt"),
              "..." + std::string(33, 'b') + "/w\\x1b.txt");
    // Characters, not bytes: a UTF-8 letter counts once and is never cut in two.
    std::string letters;
    for (int i = 0; i < 41; ++i) {
        letters += "\xC3\xA4";
    }
    // Of 41 letters one has to go, and each takes two bytes, hence substr(2).
    EXPECT_EQ(quotedName(letters), "..." + letters.substr(2));
}

} // namespace
} // namespace quillabee::host
