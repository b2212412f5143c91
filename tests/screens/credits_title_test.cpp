#include "screens/credits_title.h"
#include "screens/mascot.h"
#include "screens/screen_test.h"
#include "screens/title_animation.h"

namespace quillabee::testing {
namespace {

constexpr int kFigureWidth = 241;
constexpr int kFigureHeight = 176;

class CreditsAndTitle : public ScreenTest {
protected:
    std::vector<std::uint8_t> picture() const {
        const Frame frame = display.frame();
        return {frame.pixels.begin(), frame.pixels.end()};
    }
};

TEST_F(CreditsAndTitle, CreditsNameGameAndAuthorForFourSeconds) {
    showCredits(services);
    EXPECT_EQ(display.mode(), ScreenMode::Mode640);
    EXPECT_EQ(trimmedRow(12), standingAt(35, "Quillabee"));
    EXPECT_EQ(trimmedRow(14), standingAt(32, "By - Orrinvale"));
    EXPECT_EQ(display.foreground(), 15);
    ASSERT_EQ(host.holds.size(), 1u);
    EXPECT_EQ(host.holds[0].what, "waitSeconds(4)");
    EXPECT_NEAR(host.clock.now - host.holds[0].seconds, 4.0, 1e-9);
}

TEST_F(CreditsAndTitle, TitleReplacesTheCreditsAndNeverWaits) {
    showCredits(services);
    showTitle(services);
    EXPECT_EQ(host.holds.size(), 1u);
    EXPECT_EQ(trimmedRow(1), standingAt(38, "M Y"));
    EXPECT_EQ(trimmedRow(2), standingAt(31, "Q U I L L A B E E"));
    for (int row = 3; row <= 25; ++row) {
        EXPECT_EQ(trimmedRow(row), "") << "row " << row;
    }
    EXPECT_EQ(display.mode(), ScreenMode::Mode640);
    EXPECT_EQ(display.paletteEntry(2), 9);
}

// After the seventeen flashes nothing of them remains: the screen holds the border, the two
// title lines whole (the foot of the Q reaches into the figure's rectangle), the rectangle the
// figure was taken from is black, and the figure stands at its resting place, moved from
// (72,25) to (180,100).
TEST_F(CreditsAndTitle, TitleEndsWithFrameAndFigureAtRestOnly) {
    showCredits(services);
    showTitle(services);
    savePicture("title");
    const std::vector<std::uint8_t> shown = picture();

    TestHost otherHost;
    Services other(otherHost);
    Display& expected = other.display;
    expected.setScreenMode(ScreenMode::Mode640);
    drawMascot(expected, MascotVariant::Title);
    const std::vector<std::uint8_t> figure(expected.frame().pixels.begin(), expected.frame().pixels.end());
    expected.clearScreen();
    expected.locate(1, 38);
    expected.printText("M Y", PrintEnding::Newline);
    expected.locate(2, 31);
    expected.printText("Q U I L L A B E E", PrintEnding::Newline);
    for (auto [x1, y1, x2, y2] :
         {std::array{6, 6, 190, 6}, std::array{423, 6, 630, 6}, std::array{6, 6, 6, 344},
          std::array{6, 344, 630, 344}, std::array{630, 344, 630, 6}}) {
        expected.drawLine(x1, y1, x2, y2, 4);
    }

    int wrong = 0;
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool atRest = x >= 180 && x < 180 + kFigureWidth && y >= 100 && y < 100 + kFigureHeight;
            const std::uint8_t want =
                atRest ? figure[pixelIndex(x - 108, y - 75, 640)] : expected.pixel(x, y);
            const std::uint8_t got = shown[pixelIndex(x, y, 640)];
            if (got != want && ++wrong <= 5) {
                ADD_FAILURE() << "pixel (" << x << "," << y << ") is " << int(got) << ", not " << int(want);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The steps replayed one put at a time, as the screen plays them.
TEST_F(CreditsAndTitle, EveryFlashLeavesTheScreenAsItFoundIt) {
    display.setScreenMode(ScreenMode::Mode640);
    display.setPalette(2, 7);
    title::drawBorder(display);
    const Block figure = title::takeFigure(display);
    title::printTitle(display);
    ASSERT_EQ(figure.width(), kFigureWidth);
    ASSERT_EQ(figure.height(), kFigureHeight);
    // The rectangle it was taken from is black again.
    EXPECT_EQ(countPixels(72, 28, 312, 200, [](std::uint8_t a) { return a != 0; }), 0);
    // Nothing but black lies in the block above the figure's ears, where the title line reaches.
    for (int by = 0; by < 4; ++by) {
        for (int bx = 0; bx < kFigureWidth; ++bx) {
            ASSERT_EQ(figure.at(bx, by), 0) << bx << "," << by;
        }
    }

    int crossingBottomLine = 0;
    for (const title::Flash& flash : title::path()) {
        SCOPED_TRACE("flash at (" + std::to_string(flash.x) + "," + std::to_string(flash.y) + ")");
        EXPECT_LE(flash.x + kFigureWidth - 1, 600);
        EXPECT_LE(flash.y + kFigureHeight - 1, 345);
        const std::vector<std::uint8_t> before = picture();
        display.setPalette(2, flash.colour);
        display.putBlock(flash.x, flash.y, figure, PutAction::Xor);

        // Black parts of the figure leave the border line under them as it was; the rest mixes.
        const int lineRow = 344 - flash.y;
        if (lineRow < kFigureHeight) {
            ++crossingBottomLine;
            for (int bx = 0; bx < kFigureWidth; ++bx) {
                const int x = flash.x + bx;
                const std::uint8_t mark = figure.at(bx, lineRow);
                const std::uint8_t under = x >= 6 && x <= 630 ? 4 : 0;
                ASSERT_EQ(display.pixel(x, 344), under ^ mark) << "x " << x;
            }
        }
        display.putBlock(flash.x, flash.y, figure, PutAction::Xor);
        ASSERT_TRUE(picture() == before);
        EXPECT_EQ(countPixels(6, 344, 630, 344, [](std::uint8_t a) { return a == 4; }), 625);
        EXPECT_EQ(display.paletteEntry(2), flash.colour);
    }
    // The nine steps along the bottom, y 170.
    EXPECT_EQ(crossingBottomLine, 9);
}

} // namespace
} // namespace quillabee::testing
