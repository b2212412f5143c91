/*
 * Prints text through Display and checks where the cursor ends, when lines wrap or scroll, and
 * which pixels are drawn. Display holds characters and pixels side by side: textRow and textCell
 * read the first, pixel the second, and scrolling must move both together. Each test builds its
 * own Screen, acts on it and reads it back. Rows and columns count from 1 but pixels from 0.
 * Mode320 has 40 columns of 8-line cells, Mode640 80 columns of 14-line cells, and row 25 lies
 * outside the scrolled area.
 */
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/display.h"
#include "support/display_peek.h"
#include "support/test_host.h"

namespace quillabee::testing {
namespace {

// The members build on one another in declaration order, host, link, display, so they can't be
// reordered. The mode is set in the constructor body, once all three exist.
struct Screen {
    explicit Screen(ScreenMode mode = ScreenMode::Mode320) { display.setScreenMode(mode); }
    TestHost host;
    HostLink link{host};
    Display display{link};
};

std::string blanks(int count) {
    // The count must not be negative: the cast would turn it into a huge size and the string
    // constructor would throw.
    return std::string(static_cast<std::size_t>(count), ' ');
}

// Letters A, B, C ... repeated, so that a misplaced character shows.
std::string letters(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // Successive 40-column lines also begin differently, at A, O and C for positions 0, 40 and
        // 80, so text shifted by a whole line shows as well.
        text.push_back(static_cast<char>('A' + i % 26));
    }
    return text;
}

// The cell's pixels, '.' for attribute 0 and a hex digit for any other.
std::vector<std::string> cellPicture(const Display& display, int row, int column, int cellHeight) {
    static const char kDigits[] = "0123456789abcdef";
    std::vector<std::string> rows;
    for (int y = 0; y < cellHeight; ++y) {
        std::string line;
        for (int x = 0; x < 8; ++x) {
            // Turns the 1-based cell into 0-based pixels: row 2, column 3 with 8-line cells starts
            // at x 16, y 8. Cells are 8 pixels wide in both modes.
            const int attribute = display.pixel((column - 1) * 8 + x, (row - 1) * cellHeight + y);
            // The attribute indexes the digits directly, so it must lie between 0 and 15.
            line += attribute == 0 ? '.' : kDigits[attribute];
        }
        rows.push_back(line);
    }
    return rows;
}

struct EndingCase {
    // Becomes part of the test's name through the generator below, so it must be unique and made
    // of letters and digits only.
    const char* name;
    ScreenMode mode;
    int startColumn;
    int length;
    PrintEnding ending;
    int row; // where the cursor ends, starting on row 5
    // May be one past the last column, 41 in Mode320, when a full line has been printed and the
    // wrap is still pending.
    int column;
};

class PrintEndings : public ::testing::TestWithParam<EndingCase> {};

TEST_P(PrintEndings, LeaveTheCursorByTheRules) {
    const EndingCase& c = GetParam();
    Screen s(c.mode);
    s.display.locate(5, c.startColumn);
    s.display.printText(letters(c.length), c.ending);
    EXPECT_EQ(s.display.cursorRow(), c.row);
    EXPECT_EQ(s.display.cursorColumn(), c.column);
}

constexpr auto k40 = ScreenMode::Mode320;
constexpr auto k80 = ScreenMode::Mode640;
constexpr auto kNewline = PrintEnding::Newline;
constexpr auto kStay = PrintEnding::Stay;
constexpr auto kZone = PrintEnding::NextZone;

// Zones start every 14 columns, and NextZone goes to the first start beyond the cursor. Thirteen
// characters from column 1 leave it at 14, so 15 is next; fourteen leave it on 15 itself, so that
// zone is passed over. A zone at 29 would run to 42 and one at 71 to 84, past the ends of 40 and
// 80 columns, so there the ending acts as a newline.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintEndings,
    ::testing::Values(EndingCase{"NewlineGoesToColumnOneBelow", k40, 1, 5, kNewline, 6, 1},
                      EndingCase{"StayKeepsTheCursorAfterTheText", k40, 3, 5, kStay, 5, 8},
                      EndingCase{"ThirteenCharactersReachZone15", k40, 1, 13, kZone, 5, 15},
                      EndingCase{"FourteenCharactersAreANewline", k40, 1, 14, kZone, 6, 1},
                      EndingCase{"EmptyTextAtColumnOneReachesZone15", k40, 1, 0, kZone, 5, 15},
                      EndingCase{"FromZone15ThereIsNoZoneIn40Columns", k40, 15, 0, kZone, 6, 1},
                      EndingCase{"FortyCharactersThenNewlineMoveOneRow", k40, 1, 40, kNewline, 6, 1},
                      EndingCase{"FortyCharactersStayPastTheEnd", k40, 1, 40, kStay, 5, 41},
                      EndingCase{"FortyCharactersThenZoneMoveOneRow", k40, 1, 40, kZone, 6, 1},
                      EndingCase{"EightyColumnsZone15", k80, 1, 3, kZone, 5, 15},
                      EndingCase{"EightyColumnsZone29", k80, 15, 3, kZone, 5, 29},
                      EndingCase{"EightyColumnsZone43", k80, 20, 14, kZone, 5, 43},
                      EndingCase{"EightyColumnsZone57", k80, 43, 0, kZone, 5, 57},
                      EndingCase{"EightyColumnsNoZoneAfter57", k80, 57, 0, kZone, 6, 1},
                      EndingCase{"EightyColumnsFullLineThenNewline", k80, 1, 80, kNewline, 6, 1}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// A full line leaves its wrap pending, and the newline must absorb it: moving down for both would
// leave row 4 blank and put NEXT on row 5.
TEST(PrintText, FortyCharacterLineStartsAtColumnOneAndTheNextTextBelow) {
    Screen s;
    s.display.locate(3, 1);
    s.display.printText(letters(40), PrintEnding::Newline);
    s.display.printText("NEXT", PrintEnding::Stay);
    EXPECT_EQ(s.display.textRow(3), letters(40));
    EXPECT_EQ(s.display.textRow(4), "NEXT" + blanks(36));
    EXPECT_EQ(s.display.textRow(5), blanks(40));
}

TEST(PrintText, ATextPastTheLastColumnWrapsAtTheNextCharacter) {
    Screen s;
    s.display.printText(letters(40), PrintEnding::Stay);
    // Empty text has no character to place, so the pending wrap stays pending and the cursor
    // remains on row 1.
    s.display.printText("", PrintEnding::Stay);
    EXPECT_EQ(s.display.cursorRow(), 1);
    s.display.printText("X", PrintEnding::Stay);
    EXPECT_EQ(s.display.textRow(2), "X" + blanks(39));
    EXPECT_EQ(s.display.cursorColumn(), 2);
}

// Text too long for the rest of its line but not for a whole one moves down unsplit. From column
// 30 there are 40 - 30 + 1 = 11 columns left, so 11 letters stay and 12 move to row 5.
TEST(PrintText, ATextLongerThanTheRestOfTheLineStartsANewLine) {
    Screen s;
    s.display.locate(2, 30);
    s.display.printText(letters(11), PrintEnding::Stay); // fits exactly: columns 30..40
    EXPECT_EQ(s.display.textRow(2), blanks(29) + letters(11));
    s.display.locate(4, 30);
    s.display.printText(letters(12), PrintEnding::Stay);
    EXPECT_EQ(s.display.textRow(4), blanks(40));
    EXPECT_EQ(s.display.textRow(5), letters(12) + blanks(28));
    EXPECT_EQ(s.display.cursorRow(), 5);
    EXPECT_EQ(s.display.cursorColumn(), 13);
}

// 95 letters fill two rows of 40 and leave 15 on the third, with the cursor at column 16.
TEST(PrintText, ATextLongerThanALineWraps) {
    Screen s;
    const std::string text = letters(95);
    s.display.printText(text, PrintEnding::Stay);
    EXPECT_EQ(s.display.textRow(1), text.substr(0, 40));
    EXPECT_EQ(s.display.textRow(2), text.substr(40, 40));
    EXPECT_EQ(s.display.textRow(3), text.substr(80) + blanks(25));
    EXPECT_EQ(s.display.cursorRow(), 3);
    EXPECT_EQ(s.display.cursorColumn(), 16);
}

TEST(PrintText, ANewlineOnRow24ScrollsRowsOneTo24AndLeavesRow25) {
    Screen s;
    for (int r = 1; r <= 24; ++r) {
        s.display.locate(r, 1);
        // Stay matters for row 24, where a newline would already scroll the screen.
        s.display.printText("ROW" + std::to_string(r), PrintEnding::Stay);
    }
    // Needs writeCell, because locate clamps rows to 24 and printing can't be aimed at row 25.
    s.display.writeCell(25, 1, 'Z');
    // Pixels are captured before the scroll, since the text rows alone wouldn't show whether the
    // drawing moved with them.
    const std::vector<std::string> row25Before = cellPicture(s.display, 25, 1, 8);
    const std::vector<std::string> row2Before = cellPicture(s.display, 2, 1, 8);

    s.display.locate(24, 10);
    s.display.printText("", PrintEnding::Newline);

    EXPECT_EQ(s.display.textRow(1), "ROW2" + blanks(36));
    EXPECT_EQ(s.display.textRow(23), "ROW24" + blanks(35));
    EXPECT_EQ(s.display.textRow(24), blanks(40));
    EXPECT_EQ(s.display.textRow(25), "Z" + blanks(39));
    EXPECT_EQ(cellPicture(s.display, 1, 1, 8), row2Before);
    EXPECT_EQ(cellPicture(s.display, 24, 1, 8), std::vector<std::string>(8, "........"));
    EXPECT_EQ(cellPicture(s.display, 25, 1, 8), row25Before);
    EXPECT_EQ(s.display.cursorRow(), 24);
    EXPECT_EQ(s.display.cursorColumn(), 1);
}

// The first 80 letters fill row 24 and the 81st forces the scroll, which carries them to row 23.
// The other 5 land on the freshly cleared row 24, leaving the cursor at column 6, and FIRST goes
// off the top.
TEST(PrintText, WrappingPastRow24Scrolls) {
    Screen s(ScreenMode::Mode640);
    s.display.locate(1, 1);
    s.display.printText("FIRST", PrintEnding::Stay);
    s.display.locate(24, 1);
    s.display.printText(letters(85), PrintEnding::Stay);
    EXPECT_EQ(s.display.textRow(1), blanks(80));
    EXPECT_EQ(s.display.textRow(23), letters(80));
    EXPECT_EQ(s.display.textRow(24), letters(85).substr(80) + blanks(75));
    EXPECT_EQ(s.display.cursorRow(), 24);
    EXPECT_EQ(s.display.cursorColumn(), 6);
}

TEST(PrintText, RecordsEveryByteAndDrawsWholeCells) {
    Screen s;
    // Paint the cell at row 2, column 3 first: printing must clear what the glyph leaves out.
    for (int y = 8; y < 16; ++y) {
        // These bounds are the cell at row 2, column 3: x from 2*8 and y from 1*8. Any 9 left in
        // the picture below is a pixel that printing failed to clear.
        for (int x = 16; x < 24; ++x) {
            s.display.plotPoint(x, y, 9);
        }
    }
    // Attribute 14 is the e in the picture.
    s.display.setTextColor(14, 0);
    s.display.locate(2, 3);
    s.display.printText("A\x82", PrintEnding::Stay);
    EXPECT_EQ(textCell(s.display, 2, 3), 'A');
    // A byte above 0x7F fills one cell and is recorded as it is, not decoded as UTF-8.
    EXPECT_EQ(textCell(s.display, 2, 4), 0x82);
    // The 8x8 'A' of the console font, read bit by bit from the font file.
    EXPECT_EQ(cellPicture(s.display, 2, 3, 8), (std::vector<std::string>{
                                                   "..eee...",
                                                   ".ee.ee..",
                                                   "ee...ee.",
                                                   "eeeeeee.",
                                                   "ee...ee.",
                                                   "ee...ee.",
                                                   "ee...ee.",
                                                   "........",
                                               }));
}

// No colour is set here, so the f pixels also pin the default text attribute to 15.
TEST(PrintText, UsesTheTallFontInMode640) {
    Screen s(ScreenMode::Mode640);
    s.display.printText("A", PrintEnding::Stay);
    EXPECT_EQ(cellPicture(s.display, 1, 1, 14), (std::vector<std::string>{
                                                    "........",
                                                    "........",
                                                    "..fff...",
                                                    ".ff.ff..",
                                                    "ff...ff.",
                                                    "ff...ff.",
                                                    "ff...ff.",
                                                    "fffffff.",
                                                    "ff...ff.",
                                                    "ff...ff.",
                                                    "ff...ff.",
                                                    "........",
                                                    "........",
                                                    "........",
                                                }));
}

// Ten cells of 8x8 are 640 pixels, so the time is 0.01 + 0.064 = 0.074 s. Paying the fixed part
// for each character would give 0.164 s, and the newline itself adds nothing.
TEST(PrintText, ChargesOnceForAllItsCells) {
    Screen s;
    s.display.setPace(DrawingPace{0.01, 0.0001});
    s.display.printText("ABCDEFGHIJ", PrintEnding::Newline); // 0.01 + 640 pixels * 0.0001
    EXPECT_NEAR(s.host.clock.now, 0.074, 1e-9);
}

struct NumberCase {
    int number;
    const char* text;
};

class PrintNumber : public ::testing::TestWithParam<NumberCase> {};

// A number that isn't negative gets a blank where the minus sign would stand, and a blank follows
// the digits. From column 2, 7 takes three cells and leaves the cursor at column 5.
TEST_P(PrintNumber, PrintsSignDigitsAndABlankAndStays) {
    Screen s;
    s.display.locate(7, 2);
    s.display.printNumber(GetParam().number);
    const std::string expected = GetParam().text;
    // Index 1 is column 2, where printing began. The extra character checks that the cell after
    // the number's own trailing blank is still empty.
    EXPECT_EQ(s.display.textRow(7).substr(1, expected.size() + 1), expected + " ");
    EXPECT_EQ(s.display.cursorRow(), 7);
    EXPECT_EQ(s.display.cursorColumn(), 2 + static_cast<int>(expected.size()));
}

// INT_MIN has no positive counterpart in int, so getting its digits by negating it as an int would
// overflow.
INSTANTIATE_TEST_SUITE_P(Cases, PrintNumber,
                         ::testing::Values(NumberCase{7, " 7 "}, NumberCase{-12, "-12 "},
                                           NumberCase{0, " 0 "}, NumberCase{10, " 10 "},
                                           NumberCase{INT_MIN, "-2147483648 "}));

// Both coordinates are clamped rather than refused: 0, -4 becomes 1, 1 and 25, 99 becomes 24, 40.
// Row 25 is therefore out of the cursor's reach.
TEST(Locate, ClampsToRowsOneTo24AndKeepsTheColumnWhenOmitted) {
    Screen s;
    s.display.locate(6, 9);
    s.display.locate(12);
    EXPECT_EQ(s.display.cursorRow(), 12);
    EXPECT_EQ(s.display.cursorColumn(), 9);
    s.display.locate(0, -4);
    EXPECT_EQ(s.display.cursorRow(), 1);
    EXPECT_EQ(s.display.cursorColumn(), 1);
    s.display.locate(25, 99);
    EXPECT_EQ(s.display.cursorRow(), 24);
    EXPECT_EQ(s.display.cursorColumn(), 40);
}

TEST(WriteCell, DrawsAndRecordsWithoutMovingTheCursor) {
    Screen s;
    s.display.setTextColor(3, 0);
    s.display.locate(4, 4);
    s.display.writeCell(10, 40, 'A');
    s.display.writeCell(0, 1, 'Q'); // off the text layer: ignored
    s.display.writeCell(10, 41, 'Q');
    EXPECT_EQ(textCell(s.display, 10, 40), 'A');
    // The top line of A is ..###..., so its third pixel is lit: column 40 starts at x 312, and 2
    // more gives 314, on row 10's first line, y 72.
    EXPECT_EQ(s.display.pixel(39 * 8 + 2, 9 * 8), 3);
    EXPECT_EQ(s.display.cursorRow(), 4);
    EXPECT_EQ(s.display.cursorColumn(), 4);
}

// Calls the scroll directly, without a newline or wrap to set it off. Row 24's text must reach row
// 23 before row 24 is blanked, and row 25 keeps its character.
TEST(ScrollUp, MovesRowsTwoTo24UpAndBlanksRow24) {
    Screen s;
    s.display.writeCell(2, 1, 'B');
    s.display.writeCell(24, 5, 'L');
    s.display.writeCell(25, 2, 'K');
    s.display.scrollUp();
    EXPECT_EQ(textCell(s.display, 1, 1), 'B');
    EXPECT_EQ(textCell(s.display, 23, 5), 'L');
    EXPECT_EQ(s.display.textRow(24), blanks(40));
    EXPECT_EQ(textCell(s.display, 25, 2), 'K');
}

} // namespace
} // namespace quillabee::testing
