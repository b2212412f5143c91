#include <string>
#include <vector>

#include <ostream>

#include <gtest/gtest.h>

#include "picture_helpers.h"

namespace quillabee::testing {
namespace {

using Rows = std::vector<std::string>;

struct FillCase {
    const char* name;
    Rows before; // placed with its top-left corner at (20, 20), on an otherwise empty screen
    int x, y;    // the start point, relative to the picture
    int paint;
    int border;
    Rows after;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class FloodFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(FloodFill, PaintsTheHandWorkedPicture) {
    const FillCase& c = GetParam();
    DrawingFixture f;
    paintPicture(f.display, 20, 20, c.before);
    long litBefore = static_cast<long>(litPoints(f.display).size());
    f.display.floodFill(20 + c.x, 20 + c.y, c.paint, c.border);
    const int width = static_cast<int>(c.after[0].size());
    const int height = static_cast<int>(c.after.size());
    EXPECT_EQ(readPicture(f.display, 20, 20, width, height), c.after);
    long litInside = 0;
    for (const auto& row : c.after) {
        for (const char ch : row) {
            litInside += ch == '.' ? 0 : 1;
        }
    }
    // Nothing outside the picture changed (the picture starts out surrounded by attribute 0).
    EXPECT_EQ(static_cast<long>(litPoints(f.display).size()), litInside) << "lit before: " << litBefore;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloodFill,
    ::testing::Values(
        // Only the border attribute stops the fill; other colours inside are painted over.
        // A border above 15 is 15.
        FillCase{"StopsAtTheBorderOnly",
                 {"fffffff", "f.....f", "f.33..f", "f..1..f", "fffffff"},
                 1,
                 1,
                 2,
                 20,
                 {"fffffff", "f22222f", "f22222f", "f22222f", "fffffff"}},
        // The diagonal wall is 8-connected: a 4-connected fill cannot pass it.
        FillCase{"DoesNotLeakThroughADiagonalGap",
                 {"444444", "44...4", "4.4..4", "4..4.4", "4...44", "444444"},
                 3,
                 1,
                 9,
                 4,
                 {"444444", "449994", "4.4994", "4..494", "4...44", "444444"}},
        // Paint -1 is the foreground (15), the same as the border: painted runs become border.
        FillCase{"PaintEqualToTheBorderEnds",
                 {"fffff", "f...f", "f.f.f", "f...f", "fffff"},
                 1,
                 1,
                 -1,
                 15,
                 {"fffff", "fffff", "fffff", "fffff", "fffff"}},
        FillCase{"StartingOnTheBorderPaintsNothing",
                 {"fffff", "f...f", "fffff"},
                 0,
                 0,
                 2,
                 15,
                 {"fffff", "f...f", "fffff"}},
        // A run next door that is all paint already is not explored, so the row past it stays.
        FillCase{"RunAllPaintIsNotExplored",
                 {"fffffff", "f.....f", "f22222f", "f.....f", "fffffff"},
                 2,
                 1,
                 2,
                 15,
                 {"fffffff", "f22222f", "f22222f", "f.....f", "fffffff"}},
        // One pixel that is not paint makes the run worth exploring.
        FillCase{"RunPartlyPaintIsExplored",
                 {"fffffff", "f.....f", "f22122f", "f.....f", "fffffff"},
                 2,
                 1,
                 2,
                 15,
                 {"fffffff", "f22222f", "f22222f", "f22222f", "fffffff"}},
        // The start run is explored even when it is all paint.
        FillCase{"StartRunIsAlwaysExplored",
                 {"fffffff", "f.....f", "f22222f", "f.....f", "fffffff"},
                 3,
                 2,
                 2,
                 15,
                 {"fffffff", "f22222f", "f22222f", "f22222f", "fffffff"}},
        // Runs that reach past the explored run's columns are painted whole, and a U shape is
        // filled round its bend.
        FillCase{"FollowsRunsBeyondTheExploredColumns",
                 {"fffffffff", "f.f...f.f", "f.f.f.f.f", "f...f...f", "fffffffff"},
                 1,
                 1,
                 6,
                 15,
                 {"fffffffff", "f6f666f6f", "f6f6f6f6f", "f666f666f", "fffffffff"}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

TEST(FloodFillScreen, AStartOffTheScreenPaintsNothing) {
    DrawingFixture f;
    f.display.floodFill(-1, 5, 2, 15);
    f.display.floodFill(5, 200, 2, 15);
    EXPECT_TRUE(litPoints(f.display).empty());
}

// Its speed is measured by the benchmarks, not here.
TEST(FloodFillScreen, FillsTheWholeScreen) {
    DrawingFixture f(ScreenMode::Mode640);
    f.display.floodFill(320, 175, 5, 15);
    EXPECT_EQ(countAttribute(f.display, 5), 640L * 350L);
}

// Walls on every odd column, open at the bottom and the top in turn: one path of 112320
// pixels that turns at every column, far deeper than a recursive fill could go.
TEST(FloodFillScreen, FollowsAScreenWideSerpentine) {
    DrawingFixture f(ScreenMode::Mode640);
    for (int x = 1; x < 640; x += 2) {
        const bool openAtBottom = x % 4 == 1;
        f.display.drawLine(x, openAtBottom ? 0 : 1, x, openAtBottom ? 348 : 349, 15);
    }
    f.display.floodFill(0, 0, 5, 15);
    EXPECT_EQ(countAttribute(f.display, 0), 0);
    EXPECT_EQ(countAttribute(f.display, 5), 640L * 350L - 320L * 349L);
}

} // namespace
} // namespace quillabee::testing
