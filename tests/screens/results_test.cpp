#include "screens/feedback.h"
#include "screens/results.h"
#include "screens/screen_test.h"

namespace quillabee::testing {
namespace {

using Kind = Sound::Kind;

enum class Result { Perfect, Nine, Eight };

void show(Services& services, Result result) {
    switch (result) {
    case Result::Perfect:
        showPerfect(services);
        return;
    case Result::Nine:
        showNineRight(services);
        return;
    case Result::Eight:
        showEightRight(services);
        return;
    }
}

struct Pixel {
    int x, y;
    int attribute;
};

struct ResultCase {
    const char* name;
    Result result;
    std::string top;    // row 1
    std::string bottom; // row 22
    int bodyColour;     // what attribute 2 shows
    std::string hold;
    std::vector<Pixel> figure; // worked out from the last pass of the figure
};

// Trailing blanks are not seen: "G O O D  J O B " stands as "G O O D  J O B".
const ResultCase kResultCases[] = {
    {"Perfect",
     Result::Perfect,
     standingAt(28, " P E R F E C T  S C O R E"),
     standingAt(35, "C O R R E C T"),
     9,
     "waitSeconds(4)",
     {{250, 160, 10}, {230, 80, 10}, {280, 240, 10}, {380, 85, 10}, {310, 160, 10}, {450, 160, 10}}},
    {"Nine",
     Result::Nine,
     standingAt(34, " G O O D  J O B"),
     standingAt(34, " C O R R E C T"),
     3,
     "waitSeconds(2.9)",
     {{320, 145, 4}, {375, 40, 4}, {330, 240, 4}, {320, 90, 0}, {260, 90, 4}}},
    {"Eight",
     Result::Eight,
     standingAt(34, "G O O D  J O B"),
     standingAt(33, " C O R R E C T"),
     3,
     "waitSeconds(2.9)",
     {{320, 25, 9}, {320, 155, 9}, {320, 280, 9}, {320, 90, 0}, {320, 220, 0}, {250, 90, 9}}},
};

class ResultScreen : public ScreenTest, public ::testing::WithParamInterface<ResultCase> {
protected:
    void SetUp() override {
        // What the last feedback screen leaves.
        display.setScreenMode(ScreenMode::Mode320);
        display.setTextColor(14, 0);
        display.setPalette(2, 6);
        display.locate(1, 1);
        display.printText("V E R Y  G O O D", PrintEnding::Newline);
    }
};

TEST_P(ResultScreen, ShowsItsBannersOnceAndTheFigureInItsLastColour) {
    const ResultCase& c = GetParam();
    show(services, c.result);
    savePicture(c.name);
    EXPECT_EQ(trimmedRow(1), c.top);
    EXPECT_EQ(trimmedRow(22), c.bottom);
    for (int row = 2; row <= 25; ++row) {
        if (row != 22) {
            EXPECT_EQ(trimmedRow(row), "") << "row " << row;
        }
    }
    EXPECT_EQ(display.mode(), ScreenMode::Mode640);
    EXPECT_EQ(display.foreground(), 15);
    EXPECT_EQ(display.paletteEntry(2), c.bodyColour);
    for (const Pixel& p : c.figure) {
        EXPECT_EQ(display.pixel(p.x, p.y), p.attribute) << "(" << p.x << "," << p.y << ")";
    }
    ASSERT_EQ(host.holds.size(), 1u);
    EXPECT_EQ(host.holds[0].what, c.hold);
}

INSTANTIATE_TEST_SUITE_P(Results, ResultScreen, ::testing::ValuesIn(kResultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each pass redraws and refills the whole figure, so between the banners nothing is left of the
// earlier colours: only black and the last colour.
class FlashingDigit : public ResultScreen {};

TEST_P(FlashingDigit, LeavesNoTraceOfEarlierPasses) {
    const ResultCase& c = GetParam();
    show(services, c.result);
    const int last = c.figure.front().attribute;
    // Rows 2 to 21 of text.
    EXPECT_EQ(countPixels(0, 14, 639, 293, [last](std::uint8_t a) { return a != 0 && a != last; }), 0);
    EXPECT_GT(countPixels(0, 14, 639, 293, [last](std::uint8_t a) { return a == last; }), 0);
}

// The ten stands on the fans, so only the nine and the eight stand on black.
INSTANTIATE_TEST_SUITE_P(Results, FlashingDigit, ::testing::Values(kResultCases[1], kResultCases[2]),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ResultScreen, HoldsThePictureForItsWait) {
    display.setPace(DrawingPace::classic());
    show(services, GetParam().result);
    const double wait = GetParam().result == Result::Perfect ? 4.0 : 2.9;
    EXPECT_GT(host.holds.at(0).seconds, 0.0);
    EXPECT_NEAR(host.clock.now - host.holds.at(0).seconds, wait, 1e-9);
}

class PerfectScore : public ScreenTest {};

struct Note {
    Kind kind;
    double hz;
};

constexpr double kQuarterAt255 = 240.0 / (255 * 4);

std::vector<Note> scale(std::vector<double> hz) {
    std::vector<Note> notes;
    for (double h : hz) {
        notes.push_back({Kind::Tone, h});
    }
    // Then C of octave 5, a half-note rest and C again.
    notes.push_back({Kind::Tone, 2093.005});
    notes.push_back({Kind::Pause, 0});
    notes.push_back({Kind::Tone, 2093.005});
    return notes;
}

const std::vector<double> kUpOctave3 = {523.251, 587.330, 659.255, 698.456, 783.991, 880.000, 987.767};
const std::vector<double> kUpOctave4 = {1046.502, 1174.659, 1318.510, 1396.913, 1567.982, 1760.000, 1975.533};
const std::vector<double> kDownOctave4 = {1975.533, 1760.000, 1567.982, 1396.913,
                                          1318.510, 1174.659, 1046.502};

// After a correct answer (octave 3, legato): the first scale keeps octave 3, every later one is
// in octave 4 that the tunes leave, and all are legato quarter notes at tempo 255.
TEST_F(PerfectScore, PlaysFourScalesCarryingOnFromTheLastAnswer) {
    showCorrect(services, "cake");
    const std::size_t first = host.sounds.size();
    showPerfect(services);

    std::vector<Note> expected;
    for (const auto& tune :
         {scale(kUpOctave3), scale(kDownOctave4), scale(kDownOctave4), scale(kUpOctave4)}) {
        expected.insert(expected.end(), tune.begin(), tune.end());
    }
    ASSERT_EQ(host.sounds.size() - first, expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Sound& s = host.sounds[first + i];
        SCOPED_TRACE("note " + std::to_string(i));
        EXPECT_EQ(s.kind, expected[i].kind);
        EXPECT_NEAR(s.hz, expected[i].hz, 0.001);
        const double length = s.kind == Kind::Pause ? 2 * kQuarterAt255 : kQuarterAt255;
        EXPECT_NEAR(s.lengthSeconds, length, 1e-9);
        if (s.kind == Kind::Tone) {
            EXPECT_NEAR(s.soundingSeconds, length, 1e-9);
        }
    }
}

// Nothing waits for the tunes: with no drawing time the screen is gone after its 4 seconds,
// while the last two scales (from 2 x 2.59 s on) are still to sound.
TEST_F(PerfectScore, ReturnsWhileItsLastTwoTunesStillSound) {
    showPerfect(services);
    EXPECT_DOUBLE_EQ(host.clock.now, 4.0);
    ASSERT_EQ(host.sounds.size(), 40u);
    for (std::size_t i = 20; i < 40; ++i) {
        EXPECT_GT(host.sounds[i].startSeconds, host.clock.now) << "sound " << i;
    }
    EXPECT_NEAR(services.sounds.endSeconds(), 4 * 11 * kQuarterAt255, 1e-9);
    EXPECT_EQ(host.silenceCount, 0);
}

// The second fan stands right of the screen: up to radius 160 its circles lie wholly off it.
TEST_F(PerfectScore, OffScreenCirclesOfTheSecondFanLeaveNoTrace) {
    display.setScreenMode(ScreenMode::Mode640);
    for (int r = 160; r >= 20; r -= 20) {
        display.drawCircle(800, r, r, 5);
    }
    EXPECT_EQ(countPixels(0, 0, 639, 349, [](std::uint8_t a) { return a != 0; }), 0);
    // Radius 180 reaches in: its leftmost point is (620,180).
    display.drawCircle(800, 180, 180, 5);
    EXPECT_EQ(display.pixel(620, 180), 5);
}

struct TooFewCase {
    const char* name;
    Text playerName;
    int score;
    std::string row4;
    std::string row5;
};

const TooFewCase kTooFewCases[] = {
    // The number stands between blanks: two blanks on either side.
    {"Named", "Ann", 3, standingAt(26, "Sorry Ann, only  3  correct"), ""},
    {"EmptyName", "", 0, standingAt(26, "Sorry , only  0  correct"), ""},
    {"ScoreSeven", "Bo", 7, standingAt(26, "Sorry Bo, only  7  correct"), ""},
    // 50 letters do not fit in the 49 columns left after "Sorry ": the name starts row 5.
    {"LongName", Text(50, 'x'), 2, standingAt(26, "Sorry"), Text(50, 'x') + ", only  2  correct"},
};

class TooFew : public ScreenTest, public ::testing::WithParamInterface<TooFewCase> {};

TEST_P(TooFew, NamesThePlayerAndTheScore) {
    const TooFewCase& c = GetParam();
    showTooFew(services, c.playerName, c.score);
    EXPECT_EQ(trimmedRow(4), c.row4);
    EXPECT_EQ(trimmedRow(5), c.row5);
    EXPECT_EQ(trimmedRow(20), standingAt(24, "Better review your words awhile!"));
    EXPECT_EQ(display.foreground(), 14);
    EXPECT_EQ(display.paletteEntry(2), 6);
    EXPECT_EQ(display.mode(), ScreenMode::Mode640);
    ASSERT_EQ(host.holds.size(), 1u);
    EXPECT_EQ(host.holds[0].what, "waitSeconds(8)");
    EXPECT_NEAR(host.clock.now - host.holds[0].seconds, 8.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Results, TooFew, ::testing::ValuesIn(kTooFewCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Mode640 squeezes vertical offsets by 187/256; aspect 1.2 squeezes the horizontal ones by 213/256.
const Pixel kSadFace[] = {
    {220, 160, 12}, {420, 160, 12}, {320, 87, 12},  // the face, radius 100
    {270, 130, 4},  {290, 115, 4},  {370, 130, 4},  // eye rings, radius 20
    {290, 120, 15}, {282, 130, 15}, {350, 140, 15}, // colour 18 drawn as white
    {290, 130, 4},  {350, 130, 4},                  // filled red inside the white edge ...
    {275, 130, 0},  {355, 118, 0},                  // ... and not beyond it
    {320, 173, 14}, {370, 210, 14}, {320, 247, 0},  // the frown: the upper half only, in yellow
};

class SadFace : public ScreenTest {};

TEST_F(SadFace, HasRedEyesInWhiteEdgesAndAYellowFrown) {
    showTooFew(services, "Ann", 3);
    savePicture("too-few");
    for (const Pixel& p : kSadFace) {
        EXPECT_EQ(display.pixel(p.x, p.y), p.attribute) << "(" << p.x << "," << p.y << ")";
    }
}

} // namespace
} // namespace quillabee::testing
