#include "screens/closing.h"
#include "screens/screen_test.h"

namespace quillabee::testing {
namespace {

class Closing : public ScreenTest {
protected:
    void SetUp() override {
        // The end menu's screen.
        display.setScreenMode(ScreenMode::Mode320);
        display.setTextColor(14, 0);
        display.locate(5, 5);
        display.printText(" (0). Quit", PrintEnding::Newline);
        showClosing(services);
    }
};

TEST_F(Closing, ThanksReplaceTheTitleOnRowTwo) {
    savePicture("closing");
    EXPECT_EQ(trimmedRow(2), standingAt(24, " T H A N K S  F O R  P L A Y I N G"));
    for (int row = 1; row <= 25; ++row) {
        if (row != 2) {
            EXPECT_EQ(trimmedRow(row), "") << "row " << row;
        }
    }
    // No letter of the title is left on either side: columns 1-23 and 59-80 of row 2 are black.
    EXPECT_EQ(countPixels(0, 14, 183, 27, [](std::uint8_t a) { return a != 0; }), 0);
    EXPECT_EQ(countPixels(464, 14, 639, 27, [](std::uint8_t a) { return a != 0; }), 0);
    EXPECT_EQ(display.mode(), ScreenMode::Mode640);
    EXPECT_EQ(display.foreground(), 15);
    EXPECT_EQ(display.paletteEntry(2), 7);
}

TEST_F(Closing, HoldsTheFinishedPictureForThreeSeconds) {
    ASSERT_EQ(host.holds.size(), 1u);
    EXPECT_EQ(host.holds[0].what, "waitSeconds(3)");
    EXPECT_EQ(host.holds[0].row(2).substr(23, 35), " T H A N K S  F O R  P L A Y I N G ");
    EXPECT_NEAR(host.clock.now - host.holds[0].seconds, 3.0, 1e-9);
}

// The cat's chin is at y 302 (radius 140 squeezed by 187/256 is 102). Below it only the last
// mouse may show: the block put at (2,305), 56 x 41 pixels.
TEST_F(Closing, OneMouseIsLeftAtTheLeftAndNoTrail) {
    std::vector<std::string> stray;
    for (int y = 303; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool lastMouse = x >= 2 && x <= 57 && y >= 305 && y <= 345;
            if (display.pixel(x, y) != 0 && !lastMouse && stray.size() < 5) {
                stray.push_back("(" + std::to_string(x) + "," + std::to_string(y) + ")");
            }
        }
    }
    EXPECT_EQ(joined(stray), "");
    // Where the mouse was drawn and grabbed, all is black.
    EXPECT_EQ(countPixels(485, 282, 540, 322, [](std::uint8_t a) { return a != 0; }), 0);
}

struct Pixel {
    const char* what;
    int x, y;
    int attribute;
};

// The mouse moved by (-483, +23) from where it was drawn, and the cat as drawn.
const Pixel kFinalPicture[] = {
    {"MouseHead", 17, 323, 7},      // (500,300)
    {"MouseNose", 7, 325, 4},       // (490,302)
    {"MouseInnerEar", 20, 313, 12}, // (503,290)
    {"MouseEye", 11, 321, 0},       // (494,298), black on the head
    {"MouseWhisker", 10, 325, 15},  // (493,302), over the nose's edge
    {"MouseTailTop", 44, 309, 7},   // (527,286), radius 20 upward from (527,306)
    {"CatHead", 200, 200, 6},         {"CatEye", 288, 158, 0},
    {"CatPupil", 288, 170, 14},       {"CatNose", 320, 210, 12},
    {"CatMouth", 320, 262, 0},        {"CatLeftFang", 300, 255, 15},
    {"CatRightFang", 337, 255, 15},   {"CatLeftEarTip", 218, 66, 6},
    {"CatLeftInnerEar", 220, 120, 0}, // the ear's fill starts here; the inner ear covers it later
    {"CatRightEar", 430, 65, 6},      {"CatRightInnerEar", 420, 100, 0},
    {"CatWhisker", 400, 210, 15},
};

void PrintTo(const Pixel& p, std::ostream* os) {
    *os << p.what << " (" << p.x << "," << p.y << ")";
}

class ClosingPixel : public Closing, public ::testing::WithParamInterface<Pixel> {};

TEST_P(ClosingPixel, IsAsDrawn) {
    EXPECT_EQ(display.pixel(GetParam().x, GetParam().y), GetParam().attribute);
}

INSTANTIATE_TEST_SUITE_P(Closing, ClosingPixel, ::testing::ValuesIn(kFinalPicture),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace quillabee::testing
