/*
 * Checks how Display copies a rectangle of pixels into a Block and puts it back by copying or by
 * XOR. The small pictures are written as text rows, a dot for attribute 0 and a hex digit for the
 * others, and compared with rows taken from the block or from the screen. Two tests clear the
 * screen or change its mode between the grab and the put, so a block must keep its own pixels.
 */
#include <climits>
#include <string>
#include <vector>

#include <ostream>

#include <gtest/gtest.h>

#include "picture_helpers.h"

namespace quillabee::testing {
namespace {

using Rows = std::vector<std::string>;

// A block of no height gives no rows. The mask keeps the index inside the digit table, so 17 would
// show as 1 and 16 as 0, whereas a true 0 shows as a dot.
Rows blockRows(const Block& block) {
    static const char kDigits[] = "0123456789abcdef";
    Rows rows;
    for (int y = 0; y < block.height(); ++y) {
        std::string line;
        for (int x = 0; x < block.width(); ++x) {
            line += block.at(x, y) == 0 ? '.' : kDigits[block.at(x, y) & 15];
        }
        rows.push_back(line);
    }
    return rows;
}

// The digits all differ and the middle is 0, so a mirrored, turned or shifted copy cannot match.
const Rows kPattern = {"123", "4.5", "678"};

TEST(GrabBlock, TakesBothCornersInEitherOrder) {
    DrawingFixture f;
    paintPicture(f.display, 10, 20, kPattern);
    // Both corners belong to the block: 10 to 12 is three columns.
    EXPECT_EQ(blockRows(f.display.grabBlock(10, 20, 12, 22)), kPattern);
    EXPECT_EQ(blockRows(f.display.grabBlock(12, 22, 10, 20)), kPattern);
    EXPECT_EQ(blockRows(f.display.grabBlock(12, 20, 10, 22)), kPattern);
    // Equal corners give a 1 x 1 block, here the unlit middle, and not an empty one.
    EXPECT_EQ(blockRows(f.display.grabBlock(11, 21, 11, 21)), (Rows{"."}));
}

TEST(GrabBlock, CutsAwayThePartOffTheScreen) {
    DrawingFixture f;
    paintPicture(f.display, 0, 0, kPattern);
    paintPicture(f.display, 317, 197, kPattern);
    // Columns -2 to 1 and rows -3 to 1 shrink to 0 to 1, which leaves the pattern's top left 2 x 2
    // pixels.
    EXPECT_EQ(blockRows(f.display.grabBlock(-2, -3, 1, 1)), (Rows{"12", "4."}));
    EXPECT_EQ(blockRows(f.display.grabBlock(318, 198, 400, 500)), (Rows{".5", "78"}));
    EXPECT_TRUE(f.display.grabBlock(-10, -10, -1, 50).empty());
    EXPECT_TRUE(f.display.grabBlock(320, 0, 330, 10).empty());
    EXPECT_TRUE(f.display.grabBlock(INT_MIN, INT_MIN, -1, -1).empty());
    // A width taken straight from these corners would overflow an int, so the clipping has to come
    // first.
    EXPECT_EQ(f.display.grabBlock(INT_MIN, INT_MIN, INT_MAX, INT_MAX).width(), 320);
}

TEST(PutBlock, CopyReplacesEveryPixelAndXorCombines) {
    DrawingFixture f;
    paintPicture(f.display, 0, 0, {"53", "f."});
    const Block block = f.display.grabBlock(0, 0, 1, 1);
    paintPicture(f.display, 30, 30, {"66", "66"});
    paintPicture(f.display, 40, 30, {"66", "66"});
    // Copy writes the block's 0 over the 6 at (31, 31); the XOR below leaves the matching 6 as it
    // is.
    f.display.putBlock(30, 30, block, PutAction::Copy);
    f.display.putBlock(40, 30, block, PutAction::Xor);
    EXPECT_EQ(readPicture(f.display, 30, 30, 2, 2), (Rows{"53", "f."}));
    // 6^5 = 3, 6^3 = 5, 6^15 = 9, 6^0 = 6.
    EXPECT_EQ(readPicture(f.display, 40, 30, 2, 2), (Rows{"35", "96"}));
}

TEST(PutBlock, XorTwiceRestoresThePicture) {
    DrawingFixture f(ScreenMode::Mode640);
    for (int i = 0; i < 60; ++i) {
        f.display.drawLine(i * 7 % 640, i * 13 % 350, (i * 31 + 100) % 640, (i * 17 + 50) % 350, i % 16);
    }
    const std::vector<std::uint8_t> before(f.display.frame().pixels.begin(), f.display.frame().pixels.end());
    const Block block = f.display.grabBlock(100, 40, 300, 200);
    // The 201 x 161 block lies wholly inside at the first place, across the left and top edges at
    // the second, and across the right and bottom edges at the third.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{150, 90}, {-50, -20}, {560, 300}}) {
        f.display.putBlock(x, y, block, PutAction::Xor);
        f.display.putBlock(x, y, block, PutAction::Xor);
    }
    const std::vector<std::uint8_t> after(f.display.frame().pixels.begin(), f.display.frame().pixels.end());
    EXPECT_EQ(after, before);
}

struct ClipCase {
    const char* name;
    int x, y;         // where the 3 x 3 pattern is put
    int viewX, viewY; // the 5 x 5 region read back
    Rows expected;
};

// GoogleTest finds this function through the argument's namespace, so failures show the case name
// instead of raw bytes.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class PutBlockClipping : public ::testing::TestWithParam<ClipCase> {};

// The part that would fall off the screen is dropped; nothing wraps to the other side.
TEST_P(PutBlockClipping, KeepsOnlyTheVisiblePart) {
    const ClipCase& c = GetParam();
    DrawingFixture f;
    paintPicture(f.display, 100, 100, kPattern);
    const Block block = f.display.grabBlock(100, 100, 102, 102);
    // Removes the source picture, which would otherwise be counted among the lit points below.
    f.display.clearScreen();
    f.display.putBlock(c.x, c.y, block, PutAction::Copy);
    EXPECT_EQ(readPicture(f.display, c.viewX, c.viewY, 5, 5), c.expected);
    long lit = 0;
    for (const auto& row : c.expected) {
        for (const char ch : row) {
            lit += ch == '.' ? 0 : 1;
        }
    }
    // The view covers only 5 x 5 pixels; the count over the whole screen catches a pixel that
    // landed elsewhere.
    EXPECT_EQ(static_cast<long>(litPoints(f.display).size()), lit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PutBlockClipping,
    ::testing::Values(
        ClipCase{"Left", -2, 10, 0, 9, {".....", "3....", "5....", "8....", "....."}},
        ClipCase{"Right", 318, 10, 315, 9, {".....", "...12", "...4.", "...67", "....."}},
        ClipCase{"Top", 10, -1, 9, 0, {".4.5.", ".678.", ".....", ".....", "....."}},
        ClipCase{"Bottom", 10, 198, 9, 195, {".....", ".....", ".....", ".123.", ".4.5."}},
        ClipCase{"BottomRightCorner", 319, 199, 315, 195, {".....", ".....", ".....", ".....", "....1"}},
        ClipCase{"WhollyOff", 320, 10, 315, 9, {".....", ".....", ".....", ".....", "....."}},
        ClipCase{"FarOff", INT_MIN, INT_MAX, 0, 0, {".....", ".....", ".....", ".....", "....."}}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

TEST(PutBlock, MonochromeKeepsOnlyItsOneAttributeBit) {
    DrawingFixture f;
    f.display.plotPoint(0, 0, 3);
    f.display.plotPoint(1, 0, 2);
    // Holds attributes 3 and 2. In the monochrome mode only bit 0 remains: 3 & 1 = 1 and 2 & 1 =
    // 0.
    const Block block = f.display.grabBlock(0, 0, 1, 0);
    f.display.setScreenMode(ScreenMode::Mode640Mono);
    f.display.putBlock(10, 10, block, PutAction::Xor);
    f.display.putBlock(20, 10, block, PutAction::Copy);
    EXPECT_EQ(readPicture(f.display, 10, 10, 2, 1), (Rows{"1."}));
    EXPECT_EQ(readPicture(f.display, 20, 10, 2, 1), (Rows{"1."}));
}

} // namespace
} // namespace quillabee::testing
