#include <gtest/gtest.h>

#include "screens/framed_prompt.h"
#include "support/test_host.h"

namespace quillabee::testing {
namespace {

struct CentredCase {
    std::size_t length;
    std::size_t blanks;
};

class Centred : public ::testing::TestWithParam<CentredCase> {};

// (40 - length) / 2, halves to the even neighbour, never below 0.
TEST_P(Centred, AddsHalfTheRestOfTheRowInBlanks) {
    Text text(GetParam().length, 'a');
    EXPECT_EQ(centred(text), Text(GetParam().blanks, ' ') + text);
}

INSTANTIATE_TEST_SUITE_P(Lengths, Centred,
                         ::testing::Values(CentredCase{0, 20}, CentredCase{1, 20}, CentredCase{3, 18},
                                           CentredCase{4, 18}, CentredCase{17, 12}, CentredCase{19, 10},
                                           CentredCase{21, 10}, CentredCase{23, 8}, CentredCase{39, 0},
                                           CentredCase{40, 0}, CentredCase{41, 0}, CentredCase{42, 0},
                                           CentredCase{60, 0}));

TEST(CentredLine, CountsBytesSoCodePageLettersCentreLikeAnyOther) {
    // "Bär" is three bytes: 18 blanks.
    EXPECT_EQ(centred("B\x84r"), Text(18, ' ') + "B\x84r");
}

TEST(CentredLine, PrintsOnTheRowAndEndsTheLine) {
    TestHost host;
    Services services(host);
    Display& display = services.display;
    display.clearScreen();
    centredLine(display, 4, "");
    EXPECT_EQ(display.cursorRow(), 5);
    EXPECT_EQ(display.cursorColumn(), 1);
    centredLine(display, 10, "Okay");
    EXPECT_EQ(display.textRow(10), Text(18, ' ') + "Okay" + Text(18, ' '));
    EXPECT_EQ(display.cursorRow(), 11);
    EXPECT_EQ(display.cursorColumn(), 1);
    // Too long for one row: it starts in column 1 and runs on to the next row.
    Text text = Text(40, 'x') + "abc";
    centredLine(display, 20, text);
    EXPECT_EQ(display.textRow(20), Text(40, 'x'));
    EXPECT_EQ(display.textRow(21), "abc" + Text(37, ' '));
    EXPECT_EQ(display.cursorRow(), 22);
}

// Worked from the two frames: lines in 9, the band between them in the fill colour.
int expectedPixel(int x, int y, int fill) {
    bool onOuter = ((y == 75 || y == 125) && x <= 315) || ((x == 0 || x == 315) && y >= 75 && y <= 125);
    bool onInner =
        ((y == 80 || y == 120) && x >= 5 && x <= 310) || ((x == 5 || x == 310) && y >= 80 && y <= 120);
    if (onOuter || onInner) {
        return 9;
    }
    bool insideOuter = x > 0 && x < 315 && y > 75 && y < 125;
    bool insideInner = x > 5 && x < 310 && y > 80 && y < 120;
    return insideOuter && !insideInner ? fill : 0;
}

class FramedPrompt : public ::testing::TestWithParam<int> {};

TEST_P(FramedPrompt, FillsTheBandBetweenTheFramesAndLeavesYellowText) {
    int fill = GetParam();
    TestHost host;
    Services services(host);
    Display& display = services.display;
    // Whatever came before: another mode, another palette and colour, text on the screen.
    display.setScreenMode(ScreenMode::Mode640);
    display.setPalette(2, 9);
    display.setTextColor(15, 1);
    display.printText("left behind", PrintEnding::Newline);
    showFramedPrompt(services, fill);

    EXPECT_EQ(display.mode(), ScreenMode::Mode320);
    EXPECT_EQ(display.paletteEntry(2), 6);
    EXPECT_EQ(display.foreground(), 14);
    EXPECT_EQ(display.rgbOf(0), 0u); // attribute 0 shown black
    int wrong = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (display.pixel(x, y) != expectedPixel(x, y, fill) && ++wrong <= 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(display.pixel(x, y));
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(display.textRow(row), Text(40, ' ')) << row;
    }

    // Again on its own picture, with text typed into the box: the same screen.
    display.locate(13, 2);
    display.printText("typed", PrintEnding::Newline);
    showFramedPrompt(services, fill);
    EXPECT_EQ(display.textRow(13), Text(40, ' '));
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(display.pixel(x, y), expectedPixel(x, y, fill)) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fills, FramedPrompt, ::testing::Values(12, 4));

} // namespace
} // namespace quillabee::testing
