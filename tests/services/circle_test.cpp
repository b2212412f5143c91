/*
 * Checks which pixels Display::drawCircle lights for whole circles, arcs, clipped circles and
 * unusable arguments. The table tests draw one circle on a fresh screen and hand it to
 * expectCircle, which compares the region around the centre with a text picture and then counts
 * the lit points of the whole screen. The first table varies mode, radius and aspect, while the
 * arc table keeps the circle round and varies only the angles. The edge tests place circles across
 * or beyond the borders, or pass values that must draw nothing.
 */
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <ostream>

#include <gtest/gtest.h>

#include "picture_helpers.h"

namespace quillabee::testing {
namespace {

constexpr double kPi = std::numbers::pi;
using Rows = std::vector<std::string>;

// The picture of a circle centred in a region of (2 * halfWidth + 1) x (2 * halfHeight + 1),
// and a check that nothing was drawn outside it.
void expectCircle(const Display& display, int cx, int cy, int halfWidth, int halfHeight,
                  const Rows& expected) {
    // The odd size puts the centre on the middle pixel: half sizes 5 and 4 give a region of 11 x
    // 9.
    EXPECT_EQ(readPicture(display, cx - halfWidth, cy - halfHeight, 2 * halfWidth + 1, 2 * halfHeight + 1),
              expected);
    // The region says nothing about the rest of the screen, so its lit pixels are counted and must
    // equal all the lit points there are.
    long inside = 0;
    for (const auto& row : expected) {
        for (const char c : row) {
            inside += c == '.' ? 0 : 1;
        }
    }
    EXPECT_EQ(static_cast<long>(litPoints(display).size()), inside) << "pixels drawn outside the circle";
}

struct CircleCase {
    const char* name;
    ScreenMode mode;
    double radius;
    // Left empty, the mode's own scaling applies, such as f = 213 in Mode320; a given aspect
    // replaces it.
    std::optional<double> aspect;
    // The farthest scaled offset to each side. With aspect 2 and radius 3 it is (128 * 3 + 128)
    // div 256 = 2. Radius 0 uses 1 instead, to show the single point with a blank border.
    int halfWidth;
    // The same reach up and down. In Mode320 radius 5 gives (213 * 5 + 128) div 256 = 4, so the
    // circle is 11 pixels wide but only 9 high.
    int halfHeight;
    Rows expected;
};

void PrintTo(const CircleCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawCircle : public ::testing::TestWithParam<CircleCase> {};

TEST_P(DrawCircle, ScalesTheMidpointOffsets) {
    const CircleCase& c = GetParam();
    DrawingFixture f(c.mode);
    // The two empty options are start and end, which asks for the whole circle. Around (100, 50)
    // even the largest picture stays on the screen in each mode, so clipping plays no part.
    f.display.drawCircle(100, 50, c.radius, 1, CircleOptions{{}, {}, c.aspect});
    expectCircle(f.display, 100, 50, c.halfWidth, c.halfHeight, c.expected);
}

// r = 5 steps through offsets (0,5) (1,5) (2,5) (3,4); r = 3 through (0,3) (1,3) (2,2).
// A scaled offset v becomes (f * v + 128) div 256.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawCircle,
    ::testing::Values(
        // f = 256: the round circle itself.
        CircleCase{"RoundRadiusThree",
                   ScreenMode::Mode320,
                   3,
                   1.0,
                   3,
                   3,
                   {"..111..", ".1...1.", "1.....1", "1.....1", "1.....1", ".1...1.", "..111.."}},
        // f = 213 vertical: 1 2 3 4 5 -> 1 2 2 3 4.
        CircleCase{"Mode320RadiusFive",
                   ScreenMode::Mode320,
                   5,
                   std::nullopt,
                   5,
                   4,
                   {"...11111...", "..1.....1..", "11.......11", "1.........1", "1.........1", "1.........1",
                    "11.......11", "..1.....1..", "...11111..."}},
        // f = 187 vertical: 1 2 3 4 5 -> 1 1 2 3 4.
        CircleCase{"Mode640RadiusFive",
                   ScreenMode::Mode640,
                   5,
                   std::nullopt,
                   5,
                   4,
                   {"...11111...", "..1.....1..", ".1.......1.", "1.........1", "1.........1", "1.........1",
                    ".1.......1.", "..1.....1..", "...11111..."}},
        // f = 107 vertical: 1 2 3 4 5 -> 0 1 1 2 2, so (3,4) joins the top row.
        CircleCase{"MonoRadiusFive",
                   ScreenMode::Mode640Mono,
                   5,
                   std::nullopt,
                   5,
                   2,
                   {"..1111111..", "11.......11", "1.........1", "11.......11", "..1111111.."}},
        // Aspect 2: f = 128 scales the horizontal offsets, 1 2 3 -> 1 1 2.
        CircleCase{"TallAspectTwo",
                   ScreenMode::Mode320,
                   3,
                   2.0,
                   2,
                   3,
                   {".111.", ".1.1.", "1...1", "1...1", "1...1", ".1.1.", ".111."}},
        // Aspect 1/2: f = 128 scales the vertical ones.
        CircleCase{"FlatAspectHalf",
                   ScreenMode::Mode320,
                   3,
                   0.5,
                   3,
                   2,
                   {"..111..", "11...11", "1.....1", "11...11", "..111.."}},
        CircleCase{"RadiusZeroIsOnePoint", ScreenMode::Mode320, 0, std::nullopt, 1, 1, {"...", ".1.", "..."}},
        CircleCase{"RadiusRoundsToNearest",
                   ScreenMode::Mode320,
                   2.6,
                   1.0,
                   3,
                   3,
                   {"..111..", ".1...1.", "1.....1", "1.....1", "1.....1", ".1...1.", "..111.."}}),
    [](const ::testing::TestParamInfo<CircleCase>& info) { return info.param.name; });

// Angles are in radians and both ends belong to the arc: 0 to pi/2 keeps the rightmost point and
// the topmost one. A start larger than the end is valid and runs through 0.
struct ArcCase {
    const char* name;
    std::optional<double> start;
    std::optional<double> end;
    Rows expected; // 7 x 7 around the centre of a round circle of radius 3
};

void PrintTo(const ArcCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawArc : public ::testing::TestWithParam<ArcCase> {};

TEST_P(DrawArc, KeepsThePointsWhoseAngleLiesOnTheArc) {
    const ArcCase& c = GetParam();
    DrawingFixture f;
    // Aspect 1.0 switches off the mode's scaling, so the picture stays symmetrical and the
    // quarters can be read from it directly.
    f.display.drawCircle(60, 60, 3, 5, CircleOptions{c.start, c.end, 1.0});
    expectCircle(f.display, 60, 60, 3, 3, c.expected);
}

// The limits 4.7 and 1.6 lie just outside 3 pi/2 (4.7124) and pi/2 (1.5708), so the bottom and top
// points are kept without depending on rounding. 6.2831855 is slightly more than 2 pi (6.2831853);
// reduced by a full turn it would be almost 0 and lose nearly the whole circle.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawArc,
    ::testing::Values(
        // Angles run counter-clockwise from the right, with y up.
        ArcCase{"UpperRightQuarter",
                0.0,
                kPi / 2,
                {"...55..", ".....5.", "......5", "......5", ".......", ".......", "......."}},
        // Negative angles count as their size: pi/2 to pi.
        ArcCase{"NegativeAnglesUpperLeftQuarter",
                -kPi / 2,
                -kPi,
                {"..55...", ".5.....", "5......", "5......", ".......", ".......", "......."}},
        // From 4.7 (just before straight down) through 0 to 1.6 (just past straight up).
        ArcCase{"WrapsThroughZero",
                4.7,
                1.6,
                {"...55..", ".....5.", "......5", "......5", "......5", ".....5.", "...55.."}},
        // An end past a full turn is a full turn.
        ArcCase{"EndPastAFullTurnIsWhole",
                std::nullopt,
                6.2831855,
                {"..555..", ".5...5.", "5.....5", "5.....5", "5.....5", ".5...5.", "..555.."}},
        // The rightmost point is at angle 0 and at a full turn alike.
        ArcCase{"LowerHalfEndsAtTheRightmostPoint",
                kPi,
                2 * kPi,
                {".......", ".......", ".......", "5.....5", "5.....5", ".5...5.", "..555.."}}),
    [](const ::testing::TestParamInfo<ArcCase>& info) { return info.param.name; });

TEST(DrawCircleEdges, AtTheCornerOnlyTheVisibleQuarterIsDrawnAndNothingWraps) {
    DrawingFixture f;
    f.display.drawCircle(0, 0, 3, 6, CircleOptions{{}, {}, 1.0});
    EXPECT_EQ(readPicture(f.display, 0, 0, 4, 4), (Rows{"...6", "...6", "..6.", "66.."}));
    // The visible offsets are (3,0), (3,1), (2,2), (1,3) and (0,3). A negative offset that wrapped
    // to the far side would raise the count.
    EXPECT_EQ(litPoints(f.display).size(), 5u);
}

TEST(DrawCircleEdges, CirclesOffTheScreenLeaveNoTrace) {
    DrawingFixture f;
    f.display.drawCircle(1000, 1000, 5, 3);
    // The rightmost point is at -400 + 399 = -1, one column short of the screen.
    f.display.drawCircle(-400, 100, 399, 3);
    f.display.drawCircle(160, 600, 400, 3); // top point at 600 - 333, below the screen
    // Adding the offsets to this centre in int would overflow, yet the call must still return
    // without drawing.
    f.display.drawCircle(std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 32767, 3);
    EXPECT_TRUE(litPoints(f.display).empty());
}

TEST(DrawCircleEdges, ALargeCircleCentredBelowTheScreenShowsItsTop) {
    DrawingFixture f;
    // The centre lies far below the last row, 199, so a circle cannot be rejected by its centre
    // alone.
    f.display.drawCircle(160, 500, 400, 3);
    // 400 scaled by 213 is (85200 + 128) div 256 = 333.
    EXPECT_EQ(f.display.pixel(160, 167), 3);
    // The rows above and below stay dark, so the outline is one pixel thick here and sits on
    // exactly the computed row.
    EXPECT_EQ(f.display.pixel(160, 166), 0);
    EXPECT_EQ(f.display.pixel(160, 168), 0);
}

TEST(DrawCircleEdges, NonsenseArgumentsDrawNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Args {
        double radius;
        CircleOptions options;
    };
    // Each entry spoils one argument: the radius in the first four, the aspect in the next four,
    // then the start and the end. The radius 32768 is finite and positive but still too large.
    const std::vector<Args> cases = {
        {nan, {}},           {inf, {}},          {-1, {}},           {32768, {}},        {5, {{}, {}, 0.0}},
        {5, {{}, {}, -1.0}}, {5, {{}, {}, nan}}, {5, {{}, {}, inf}}, {5, {nan, {}, {}}}, {5, {{}, -inf, {}}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A new screen for each case, so a stray pixel is reported for the case that drew it.
        DrawingFixture f;
        EXPECT_NO_THROW(f.display.drawCircle(100, 100, cases[i].radius, 4, cases[i].options));
        EXPECT_TRUE(litPoints(f.display).empty()) << "case " << i;
    }
}

} // namespace
} // namespace quillabee::testing
