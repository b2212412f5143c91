#include "screens/display_list.h"
#include "screens/screen_test.h"

namespace quillabee::testing {
namespace {

using namespace steps;

class DisplayList : public ScreenTest {};

// One list, two tables: every slot and the run of points come from the table played with.
TEST_F(DisplayList, TakesSlotsFromItsTable) {
    constexpr Point kFirstRun[] = {{1, 1}, {2, 1}};
    constexpr Point kSecondRun[] = {{1, 5}};
    constexpr Step kList[] = {
        plotPoint(slot(0), slot(1), slot(2)),
        plotPoints(kTablePoints, slot(2)),
        plotPoint(30, 30, 1),
    };
    display.setScreenMode(ScreenMode::Mode320);
    const double first[] = {10, 20, 3};
    play(display, kList, {first, kFirstRun});
    const double second[] = {11, 21, 2};
    play(display, kList, {second, kSecondRun});

    EXPECT_EQ(display.pixel(10, 20), 3);
    EXPECT_EQ(display.pixel(1, 1), 3);
    EXPECT_EQ(display.pixel(2, 1), 3);
    EXPECT_EQ(display.pixel(11, 21), 2);
    EXPECT_EQ(display.pixel(1, 5), 2);
    EXPECT_EQ(display.pixel(30, 30), 1);
    EXPECT_EQ(countPixels(0, 0, 319, 199, [](std::uint8_t a) { return a != 0; }), 6);
}

// The canvas keeps the grabbed block for the steps after it and for the caller.
TEST_F(DisplayList, CanvasKeepsTheGrabbedBlock) {
    constexpr Step kList[] = {
        plotPoint(0, 0, 3),
        grabBlock(0, 0, 1, 1),
        putBlock(10, 10, PutAction::Copy),
    };
    display.setScreenMode(ScreenMode::Mode320);
    Canvas canvas{display};
    play(canvas, kList);
    EXPECT_EQ(display.pixel(10, 10), 3);
    EXPECT_EQ(display.pixel(11, 11), 0);
    ASSERT_EQ(canvas.block.width(), 2);
    EXPECT_EQ(canvas.block.at(0, 0), 3);
}

TEST_F(DisplayList, RefusesASlotOutsideItsTable) {
    constexpr Step kList[] = {plotPoint(1, 1, slot(1))};
    const double table[] = {3};
    EXPECT_THROW(play(display, kList, {table}), std::out_of_range);
    EXPECT_THROW(play(display, kList), std::out_of_range);
}

} // namespace
} // namespace quillabee::testing
