#include <array>
#include <vector>

#include "screens/mascot.h"
#include "screens/screen_test.h"

namespace quillabee::testing {
namespace {

constexpr MascotVariant kVariants[] = {MascotVariant::Correct, MascotVariant::Wrong, MascotVariant::Title};

// The three figures, each drawn on a cleared Mode320 screen with white whiskers.
class MascotTest : public ScreenTest {
protected:
    std::array<std::vector<std::uint8_t>, 3> pictures;

    void SetUp() override {
        for (std::size_t v = 0; v < 3; ++v) {
            display.setScreenMode(ScreenMode::Mode320);
            display.setTextColor(15, 0);
            display.clearScreen();
            drawMascot(display, kVariants[v]);
            const Frame frame = display.frame();
            pictures[v].assign(frame.pixels.begin(), frame.pixels.end());
        }
    }
    std::uint8_t at(std::size_t variant, int x, int y) const {
        return pictures[variant][pixelIndex(x, y, 320)];
    }
};

struct TellingPixel {
    const char* what;
    int x, y;
    int correct, wrong, title;
};

// One pixel for each of the eleven values, worked out from the radii and colours with the
// Mode320 aspect of 213/256 on vertical offsets.
const TellingPixel kTellingPixels[] = {
    {"HeadRadius", 160, 57, 0, 0, 2}, // top of the head: y 58 for radius 50, y 56 for 53
    {"EarRadius", 106, 26, 0, 0, 2},  // top of the left ear: y 27 for radius 30, y 25 for 32
    {"InnerEarColour", 106, 52, 12, 7, 12},
    {"EyeOutline", 145, 90, 0, 1, 0},   // left edge of the left eye
    {"EyeFill", 147, 90, 7, 5, 7},      // between the eye's edge and the pupil
    {"NoseRadius", 154, 100, 0, 2, 0},  // the edge of a nose of 6; head beside a nose of 5
    {"NoseOutline", 155, 100, 0, 1, 0}, // inside a nose of 6, the edge of one of 5
    {"NoseFill", 160, 100, 0, 5, 0},
    {"PawRadius", 176, 160, 2, 0, 0}, // inside a paw circle of 10,
                                      // left of one of 8
    {"TailColour", 283, 46, 7, 4, 7}, // the top of the tail's arc
    {"Smile", 155, 117, 0, 2, 0},
    {"Frown", 154, 126, 2, 0, 2},
    {"Pupil", 150, 90, 0, 0, 0},
};

void PrintTo(const TellingPixel& p, std::ostream* os) {
    *os << p.what << " (" << p.x << "," << p.y << ")";
}

class MascotPixel : public MascotTest, public ::testing::WithParamInterface<TellingPixel> {};

TEST_P(MascotPixel, ShowsTheVariantValue) {
    const TellingPixel& p = GetParam();
    EXPECT_EQ(at(0, p.x, p.y), p.correct) << "Correct";
    EXPECT_EQ(at(1, p.x, p.y), p.wrong) << "Wrong";
    EXPECT_EQ(at(2, p.x, p.y), p.title) << "Title";
}

INSTANTIATE_TEST_SUITE_P(Mascot, MascotPixel, ::testing::ValuesIn(kTellingPixels),
                         [](const auto& info) { return std::string(info.param.what); });

struct Box {
    int x1, y1, x2, y2;
    bool holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// The first pixels (up to 10) in which two figures differ outside the reach of the elements whose
// values differ.
std::vector<std::string> strayDifferences(const std::vector<std::uint8_t>& a,
                                          const std::vector<std::uint8_t>& b,
                                          const std::vector<Box>& allowed) {
    std::vector<std::string> stray;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const auto i = pixelIndex(x, y, 320);
            if (a[i] == b[i]) {
                continue;
            }
            bool explained = false;
            for (const Box& box : allowed) {
                explained = explained || box.holds(x, y);
            }
            if (!explained && stray.size() < 10) {
                stray.push_back("(" + std::to_string(x) + "," + std::to_string(y) + ")");
            }
        }
    }
    return stray;
}

TEST_F(MascotTest, CorrectAndWrongDifferOnlyInEarsEyesNosePawTailAndMouth) {
    const std::vector<Box> reach = {
        {86, 35, 126, 69},    {195, 35, 235, 69}, // inner ears, radius 20
        {145, 86, 155, 94},   {165, 86, 175, 94}, // eyes, radius 5
        {154, 95, 166, 105},                      // nose, radius 6
        {175, 152, 195, 168},                     // first paw circle, radius 10
        {256, 46, 310, 126},                      // tail arc
        {154, 117, 165, 126},                     // smile and frown
    };
    EXPECT_EQ(joined(strayDifferences(pictures[0], pictures[1], reach)), "");
}

TEST_F(MascotTest, CorrectAndTitleDifferOnlyInHeadEarsAndPaw) {
    const std::vector<Box> reach = {
        {107, 56, 213, 144}, // head, radius 53
        {74, 25, 138, 79},
        {183, 25, 247, 79},   // ears, radius 32
        {175, 152, 195, 168}, // first paw circle, radius 10
    };
    EXPECT_EQ(joined(strayDifferences(pictures[0], pictures[2], reach)), "");
}

TEST_F(MascotTest, DrawsOnTopWithoutClearingOrChangingColours) {
    display.setScreenMode(ScreenMode::Mode320);
    display.clearScreen();
    display.setPalette(2, 9);
    display.setTextColor(14, 0);
    display.plotPoint(5, 5, 3);
    drawMascot(display, MascotVariant::Correct);
    EXPECT_EQ(display.pixel(5, 5), 3);
    EXPECT_EQ(display.paletteEntry(2), 9);
    EXPECT_EQ(display.foreground(), 14);
    // The whiskers take the foreground: the left end of the lowest one.
    EXPECT_EQ(display.pixel(84, 145), 14);
}

} // namespace
} // namespace quillabee::testing
