/*
 * Checks how a picture is fitted into a window and scaled to it, first as plain rectangles and
 * sizes, then pixel by pixel. The drawing tests build a FrameCopy, let drawPicture write it into
 * an Image in memory, and compare the result with positions worked out by hand. The scaling cases
 * take the picture's frame from fitPicture, so they rely on the fitting cases above them. The
 * cursor tests call drawCursorUnderline before drawing or reading, since the underline becomes
 * part of the copy's own pixels.
 */
#include "host/sdl/window_scaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace quillabee::host {
namespace {

// The smaller of the two possible scales decides. At 800x480 the height limits: 480 * 4 / 3 = 640
// columns, and the 160 left over are split into 80 on each side. At 640x600 the width limits: 640
// * 3 / 4 = 480 rows, with 60 above and 60 below.
struct FitCase {
    int windowWidth;
    int windowHeight;
    PixelRect expected;
};

class FitPicture : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitPicture, LargestCentredFourByThree) {
    const FitCase& c = GetParam();
    EXPECT_EQ(fitPicture(c.windowWidth, c.windowHeight), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Windows, FitPicture,
                         ::testing::Values(FitCase{640, 480, {0, 0, 640, 480}},
                                           FitCase{800, 480, {80, 0, 640, 480}},
                                           FitCase{640, 600, {0, 60, 640, 480}},
                                           FitCase{1920, 1080, {240, 0, 1440, 1080}},
                                           FitCase{1280, 1024, {0, 32, 1280, 960}}));

// The expected sizes are whole multiples of 320x240. For 2560x1440, nine tenths of the height is
// 1296, which holds five times 240 but not six, hence 1600x1200. The 0x0 desktop still expects
// 640x480, so a desktop of no size must not give an empty window.
struct DesktopCase {
    int desktopWidth;
    int desktopHeight;
    WindowSize expected;
};

class WindowedSize : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(WindowedSize, WholeScaleWithinNineTenthsOfTheDesktop) {
    const DesktopCase& c = GetParam();
    EXPECT_EQ(windowedSize(c.desktopWidth, c.desktopHeight), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Desktops, WindowedSize,
                         ::testing::Values(DesktopCase{1024, 768, {640, 480}},
                                           DesktopCase{1920, 1080, {1280, 960}},
                                           DesktopCase{2560, 1440, {1600, 1200}},
                                           DesktopCase{3840, 2160, {2560, 1920}},
                                           DesktopCase{800, 600, {640, 480}}, DesktopCase{0, 0, {640, 480}}));

// Differs from the 0 that attribute 0 maps to in attributeColours(), so a bar pixel and an unset
// picture pixel cannot be mistaken for each other.
constexpr std::uint32_t kBlack = 0xFF000000;

// The colours in the image are the attribute's number, to read back easily.
std::array<std::uint32_t, 16> attributeColours() {
    std::array<std::uint32_t, 16> colours{};
    for (std::uint32_t i = 0; i < 16; ++i) {
        colours[i] = i;
    }
    return colours;
}

// Stands in for the window's memory, stored row by row without padding. The fill is a value no
// test expects, so a pixel that drawPicture leaves unwritten fails the comparison. at() does not
// check its range: callers keep x and y inside the image.
struct Image {
    int width;
    int height;
    std::vector<std::uint32_t> pixels;

    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0xDEADBEEF) {}
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Attribute 0 throughout, with width * height entries, so that a test can set a single pixel by
// its index.
FrameCopy blankPicture(int width, int height) {
    FrameCopy picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    return picture;
}

// Where one picture pixel lands in the image, its corners included.
struct ScaleCase {
    // Becomes the last part of the test's name through the generator given to the instantiation,
    // so it must be unique there and hold only letters, digits or underscores.
    const char* name;
    int pictureWidth;
    int pictureHeight;
    int imageWidth;
    int imageHeight;
    int x;
    int y;
    // Counted from the image's corner, not the picture's, so any bars are included: row 199 of
    // 320x200 in 640x600 starts at 478 + 60 = 538.
    PixelRect shownAt;
};

class DrawPicture : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DrawPicture, OnePixelBecomesItsNearestBlock) {
    const ScaleCase& c = GetParam();
    FrameCopy picture = blankPicture(c.pictureWidth, c.pictureHeight);
    picture.pixels[static_cast<std::size_t>(c.y) * c.pictureWidth + c.x] = 4;
    Image image(c.imageWidth, c.imageHeight);
    drawPicture(picture, attributeColours(), kBlack, image.pixels.data(), image.width, image.width,
                image.height);

    PixelRect frame = fitPicture(c.imageWidth, c.imageHeight);
    // Looks at the whole image, so a block that is too large, a second copy of the pixel or a bar
    // drawn over is noticed as well as a missing block.
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            bool inPicture =
                x >= frame.x && x < frame.x + frame.width && y >= frame.y && y < frame.y + frame.height;
            bool inBlock = x >= c.shownAt.x && x < c.shownAt.x + c.shownAt.width && y >= c.shownAt.y &&
                           y < c.shownAt.y + c.shownAt.height;
            // The block lies within the picture, so it has to be asked about first; otherwise its
            // pixels would be expected to be 0.
            std::uint32_t expected = inBlock ? 4 : inPicture ? 0 : kBlack;
            // ASSERT ends the test at the first wrong pixel; EXPECT could report hundreds of
            // thousands of them.
            ASSERT_EQ(image.at(x, y), expected) << "at " << x << "," << y;
        }
    }
}

// 320x200 in 640x480: columns double, and row 1 covers rows 3 and 4 (y*200/480 is 1 for
// y = 3 and 4). 640x350 in 640x480: row 1 covers row 2 only (2*350/480 = 1.46, 3*350/480 =
// 2.19). In 800x480 the picture stands 80 pixels in.
INSTANTIATE_TEST_SUITE_P(
    Modes, DrawPicture,
    ::testing::Values(ScaleCase{"Mode320", 320, 200, 640, 480, 1, 1, {2, 3, 2, 2}},
                      ScaleCase{"Mode320LastPixel", 320, 200, 640, 480, 319, 199, {638, 478, 2, 2}},
                      ScaleCase{"Mode640", 640, 350, 640, 480, 1, 1, {1, 2, 1, 1}},
                      ScaleCase{"Mode640Mono", 640, 200, 640, 480, 5, 0, {5, 0, 1, 3}},
                      ScaleCase{"BarsBeside", 320, 200, 800, 480, 0, 0, {80, 0, 2, 3}},
                      ScaleCase{"BarsAboveAndBelow", 320, 200, 640, 600, 0, 199, {0, 538, 2, 2}}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

// A copy whose pixels were left out (as a test's hold record keeps them) has nothing to show or
// underline: the window is black rather than drawn from memory the copy does not have.
TEST(DrawPicture, ACopyWithoutItsPixelsShowsBlack) {
    FrameCopy picture = blankPicture(320, 200);
    // Width and height still say 320x200, so the copy's size alone does not tell that there is
    // nothing to read.
    picture.pixels.clear();
    picture.columns = 40;
    picture.showCursor = true;
    drawCursorUnderline(picture);
    EXPECT_TRUE(picture.pixels.empty());

    // 64x48 is itself 4:3, so there are no bars: the black looked for below has to come from the
    // picture's own area.
    Image image(64, 48);
    drawPicture(picture, attributeColours(), kBlack, image.pixels.data(), image.width, image.width,
                image.height);
    EXPECT_TRUE(
        std::all_of(image.pixels.begin(), image.pixels.end(), [](std::uint32_t p) { return p == kBlack; }));
}

TEST(DrawPictureCursor, UnderlinesTheBottomOfTheCursorCellOnlyWhereShown) {
    std::vector<std::uint8_t> pixels(std::size_t{320} * 200, 0);
    std::vector<std::uint8_t> text(std::size_t{40} * 25, 0);
    Frame frame;
    frame.width = 320;
    frame.height = 200;
    frame.pixels = pixels;
    frame.columns = 40;
    frame.text = text;
    // Rows and columns count from 1. With cells of 8x8, column 3 starts at x = 2 * 8 = 16 and row
    // 2 at y = 1 * 8 = 8.
    frame.cursorRow = 2;
    frame.cursorColumn = 3;
    frame.foreground = 14;
    frame.showCursor = true;
    FrameCopy picture(frame);
    drawCursorUnderline(picture);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p == 0; }))
        << "the underline is drawn on the copy, not on the frame's pixels";

    // Cell 2,3 spans x 16..23, y 8..15; its bottom line y = 15 shows on rows 18 and 19 of a
    // 320x240 image (y*200/240 = 15 for y = 18, 19).
    Image image(320, 240);
    drawPicture(picture, attributeColours(), kBlack, image.pixels.data(), image.width, image.width,
                image.height);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            bool underline = x >= 16 && x < 24 && (y == 18 || y == 19);
            ASSERT_EQ(image.at(x, y), underline ? 14u : 0u) << "at " << x << "," << y;
        }
    }

    // The copy still holds the underline and the image still shows it, so a 0 at 16,18 proves both
    // that assign() replaced the copy's pixels and that drawPicture wrote over the old image.
    frame.showCursor = false;
    picture.assign(frame);
    drawCursorUnderline(picture);
    drawPicture(picture, attributeColours(), kBlack, image.pixels.data(), image.width, image.width,
                image.height);
    EXPECT_EQ(image.at(16, 18), 0u);
}

TEST(DrawPictureCursor, LastCellOfTheTallFont) {
    std::vector<std::uint8_t> pixels(std::size_t{640} * 350, 0);
    Frame frame;
    frame.mode = ScreenMode::Mode640;
    frame.width = 640;
    frame.height = 350;
    frame.pixels = pixels;
    frame.columns = 80;
    frame.cursorRow = 25;
    frame.cursorColumn = 80;
    frame.foreground = 7;
    frame.showCursor = true;
    FrameCopy picture(frame);
    drawCursorUnderline(picture);
    // The bottom line of the last cell: x 632..639 of row 349.
    auto at = [&](int x, int y) { return picture.pixel(x, y); };
    EXPECT_EQ(at(631, 349), 0);
    // Both ends of the underline are checked along with the pixel to its left and the one above
    // its right end, so a line that is too long to the left or too thick fails.
    EXPECT_EQ(at(632, 349), 7);
    EXPECT_EQ(at(639, 349), 7);
    EXPECT_EQ(at(639, 348), 0);

    // Past the last column (after typing into it) there is no cell to mark.
    frame.cursorColumn = 81;
    picture.assign(frame);
    drawCursorUnderline(picture);
    EXPECT_EQ(picture.pixels, pixels);
}

} // namespace
} // namespace quillabee::host
