/*
 * Draws lines and points on an empty screen and reads the pixels back to check their places and
 * attributes. A case builds its own fixture, so the lit pixels are exactly those the drawing call
 * produced. The line table pins down the stepping, the clipping and the end a line is drawn from;
 * the colour table shows how a requested colour becomes an attribute in different screen modes.
 * Separate tests take coordinates to the ends of the int range.
 */
#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include <ostream>

#include <gtest/gtest.h>

#include "picture_helpers.h"

namespace quillabee::testing {
namespace {

using Points = std::vector<std::pair<int, int>>;

// The order of the expected points is free, but the order of the two ends is part of the case. In
// ClippedAtLeft, x = 0 is reached after 2 of 4 steps, and floor(2 * 1 / 4 + 3/4) is 1: the first
// visible pixel is (0,1), where a line started afresh at the edge would light (0,0).
struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    Points expected; // every pixel lit, worked out by hand from the stepping rule
};

// GoogleTest finds this by the argument's namespace and prints the case name in failures instead
// of the raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(DrawLine, LightsTheHandWorkedPixels) {
    const LineCase& c = GetParam();
    DrawingFixture f;
    f.display.drawLine(c.x1, c.y1, c.x2, c.y2, 7);
    // A copy, because the parameter is const and has to be sorted to be compared regardless of
    // order.
    Points expected = c.expected;
    Points actual = litPoints(f.display);
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
    // The comparison above covers only which pixels are lit; this loop checks that they have the
    // colour asked for.
    for (const auto& [x, y] : c.expected) {
        EXPECT_EQ(f.display.pixel(x, y), 7) << x << "," << y;
    }
}

// The minor coordinate moves floor(k * short / long + 3/4) after k steps.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawLine,
    ::testing::Values(LineCase{"ShallowFourByOne", 0, 0, 4, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
                      LineCase{"SteepOneByFour", 0, 0, 1, 4, {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
                      LineCase{"ThreeByTwo", 0, 0, 3, 2, {{0, 0}, {1, 1}, {2, 2}, {3, 2}}},
                      LineCase{"FiveByTwo", 0, 0, 5, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
                      // Drawn from its left end (0,2): from (3,0) it would be (3,0) (2,1) (1,2) (0,2).
                      LineCase{"RightToLeft", 3, 0, 0, 2, {{0, 2}, {1, 1}, {2, 0}, {3, 0}}},
                      LineCase{"SteepUpwards", 0, 4, 1, 0, {{0, 4}, {1, 3}, {1, 2}, {1, 1}, {1, 0}}},
                      LineCase{"Diagonal", 2, 2, 0, 0, {{0, 0}, {1, 1}, {2, 2}}},
                      LineCase{"VerticalUpwards", 2, 5, 2, 1, {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}},
                      LineCase{"SinglePoint", 3, 3, 3, 3, {{3, 3}}},
                      // Clipped lines keep the steps of the whole line.
                      LineCase{"ClippedAtLeft", -2, 0, 2, 1, {{0, 1}, {1, 1}, {2, 1}}},
                      LineCase{"ClippedAtRight", 318, 5, 322, 6, {{318, 5}, {319, 6}}},
                      LineCase{"ClippedAtTopLeftCorner", -3, -3, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
                      LineCase{"ClippedAtBottom", 7, 197, 7, 203, {{7, 197}, {7, 198}, {7, 199}}},
                      LineCase{"WhollyOffScreen", -10, -5, -1, -20, {}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(DrawLineExtremes, CoordinatesAtTheEndsOfTheIntRangeDrawOnlyTheVisiblePart) {
    DrawingFixture f;
    // The ends lie 2^32 - 1 columns apart, more than a 32-bit int can hold, so the difference
    // needs a wider type, and stepping through the hidden part would take billions of steps.
    f.display.drawLine(INT_MIN, 10, INT_MAX, 10, 3);
    EXPECT_EQ(countAttribute(f.display, 3), 320);
    // The count alone would not show that the pixels lie on row 10.
    for (int x = 0; x < 320; ++x) {
        ASSERT_EQ(f.display.pixel(x, 10), 3) << x;
    }
    // Steep and huge: the visible stretch is the stretch at x = 0.
    DrawingFixture g;
    g.display.drawLine(0, INT_MIN, 0, INT_MAX, 4);
    EXPECT_EQ(countAttribute(g.display, 4), 200);
}

// Foreground and colour are separate inputs: the first matters only when the colour is negative.
struct ColourCase {
    const char* name;
    ScreenMode mode;
    int foreground; // set with setTextColor, or -1 to keep the mode's default
    int colour;
    int expected;
};

void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawingColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(DrawingColour, ResolvesToTheAttribute) {
    const ColourCase& c = GetParam();
    DrawingFixture f(c.mode);
    // Without this test, the -1 that stands for the mode's default would itself be set as a text
    // colour.
    if (c.foreground >= 0) {
        f.display.setTextColor(c.foreground, 0);
    }
    // Points and lines must resolve a colour alike, so both are drawn with it; (11,6) is the
    // middle of the line.
    f.display.plotPoint(5, 6, c.colour);
    f.display.drawLine(10, 6, 12, 6, c.colour);
    EXPECT_EQ(f.display.pixel(5, 6), c.expected);
    EXPECT_EQ(f.display.pixel(11, 6), c.expected);
}

// In the mono mode the limit of 15 comes before the low bit is taken: 18 becomes 15 and then 1,
// although the low bit of 18 itself is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingColour,
    ::testing::Values(ColourCase{"ForegroundByDefault", ScreenMode::Mode320, -1, -1, 15},
                      ColourCase{"ForegroundAsSet", ScreenMode::Mode320, 14, -1, 14},
                      ColourCase{"AnyNegativeIsForeground", ScreenMode::Mode320, 14, -7, 14},
                      ColourCase{"AboveFifteenIsFifteen", ScreenMode::Mode320, -1, 18, 15},
                      ColourCase{"ZeroStaysZero", ScreenMode::Mode640, 14, 0, 0},
                      ColourCase{"Mode640AboveFifteen", ScreenMode::Mode640, -1, 99, 15},
                      ColourCase{"MonoKeepsTheLowBit", ScreenMode::Mode640Mono, -1, 3, 1},
                      ColourCase{"MonoEvenIsBlack", ScreenMode::Mode640Mono, -1, 2, 0},
                      ColourCase{"MonoAboveFifteen", ScreenMode::Mode640Mono, -1, 18, 1},
                      ColourCase{"MonoForeground", ScreenMode::Mode640Mono, -1, -1, 1}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

TEST(PlotPoint, PointsOffTheScreenAreSkipped) {
    DrawingFixture f;
    // The first four points lie one step beyond each edge. In a screen stored row by row, an
    // unchecked (320,0) would land on (0,1), which the final comparison would reveal.
    for (const auto& [x, y] : Points{{-1, 0}, {320, 0}, {0, -1}, {0, 200}, {INT_MIN, INT_MAX}}) {
        f.display.plotPoint(x, y, 9);
    }
    // The last valid corner is still drawn, so the limits are not one too tight.
    f.display.plotPoint(319, 199, 9);
    EXPECT_EQ(litPoints(f.display), (Points{{319, 199}}));
}

} // namespace
} // namespace quillabee::testing
