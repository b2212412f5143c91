#include "screens/feedback.h"
#include "screens/screen_test.h"

namespace quillabee::testing {
namespace {

using Kind = Sound::Kind;

enum class Judged { Correct, Wrong };

void show(Services& services, Judged judged, const Text& word) {
    if (judged == Judged::Correct) {
        showCorrect(services, word);
    } else {
        showWrong(services, word);
    }
}

struct FeedbackCase {
    const char* name;
    Judged judged;
    Text word;
    std::string banner;  // row 1
    std::string wordRow; // row 3
    std::string hold;
};

const FeedbackCase kFeedbackCases[] = {
    // 16 characters: 12 blanks before; 5 letters: 17.5 rounds to 18 blanks.
    {"CorrectFiveLetters", Judged::Correct, "apple", standingAt(13, "V E R Y  G O O D"),
     standingAt(19, "apple"), "waitSeconds(2.9)"},
    {"WrongFiveLetters", Judged::Wrong, "apple", standingAt(17, "W R O N G"), standingAt(19, "apple"),
     "waitSeconds(3)"},
    {"CorrectEmptyWord", Judged::Correct, "", standingAt(13, "V E R Y  G O O D"), "", "waitSeconds(2.9)"},
    {"WrongFourLetters", Judged::Wrong, "tree", standingAt(17, "W R O N G"), standingAt(19, "tree"),
     "waitSeconds(3)"},
};

class FeedbackScreen : public ScreenTest, public ::testing::WithParamInterface<FeedbackCase> {};

TEST_P(FeedbackScreen, ClearsPrintsBannerAndWordAndLeavesWhiteOnBlack) {
    const FeedbackCase& c = GetParam();
    // What the test's prompt screen leaves behind.
    display.setTextColor(14, 0);
    display.setPalette(2, 9);
    display.locate(13, 2);
    display.printText("Spell the word? apple", PrintEnding::Newline);
    display.plotPoint(0, 199, 9);

    show(services, c.judged, c.word);

    EXPECT_EQ(trimmedRow(1), c.banner);
    EXPECT_EQ(trimmedRow(3), c.wordRow);
    for (int row = 4; row <= 25; ++row) {
        EXPECT_EQ(trimmedRow(row), "") << "row " << row;
    }
    EXPECT_EQ(display.pixel(0, 199), 0);
    EXPECT_EQ(display.mode(), ScreenMode::Mode320);
    EXPECT_EQ(display.foreground(), 15);
    EXPECT_EQ(display.paletteEntry(0), 0);
    EXPECT_EQ(display.paletteEntry(2), 6);
    ASSERT_EQ(host.holds.size(), 1u);
    EXPECT_EQ(host.holds[0].what, c.hold);
}

INSTANTIATE_TEST_SUITE_P(Feedback, FeedbackScreen, ::testing::ValuesIn(kFeedbackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The longest word a line can hold, 255 letters, starts at column 1 and runs on over six more
// rows; the banner stays as it is and the figure is drawn over the rest.
TEST(FeedbackLongWord, RunsOnBelowTheBanner) {
    TestHost host;
    Services services(host);
    Text word;
    for (int i = 0; i < 255; ++i) {
        word += static_cast<char>('a' + i % 26);
    }
    showWrong(services, word);
    EXPECT_EQ(services.display.textRow(1), standingAt(17, "W R O N G") + std::string(15, ' '));
    EXPECT_EQ(services.display.textRow(3), word.substr(0, 40));
    EXPECT_EQ(services.display.textRow(9), word.substr(240) + std::string(25, ' '));
}

class FeedbackTiming : public ScreenTest, public ::testing::WithParamInterface<Judged> {};

// The wait starts once the picture is complete, so the screen stays for drawing plus wait.
TEST_P(FeedbackTiming, WaitsAfterThePictureIsComplete) {
    host.keepPictures = true;
    display.setPace(DrawingPace::classic());
    show(services, GetParam(), "apple");
    ASSERT_EQ(host.holds.size(), 1u);
    const TestHost::HoldRecord& hold = host.holds[0];
    EXPECT_GT(hold.seconds, 0.0);
    // The tail's top, drawn near the end, is there when the wait begins.
    EXPECT_EQ(hold.frame.pixels[46 * 320 + 283], GetParam() == Judged::Correct ? 7 : 4);
    const double wait = GetParam() == Judged::Correct ? 2.9 : 3.0;
    EXPECT_NEAR(host.clock.now - hold.seconds, wait, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Feedback, FeedbackTiming, ::testing::Values(Judged::Correct, Judged::Wrong));

struct Note {
    Kind kind;
    double hz;
    double lengthSeconds;
};

constexpr double kQuarterAt255 = 240.0 / (255 * 4);
constexpr double kWholeAt180 = 240.0 / 180;

// C to B in octave 2 (A is 440 Hz), then C of octave 3, a half-note rest and C again.
const std::vector<Note> kCorrectTune = {
    {Kind::Tone, 261.626, kQuarterAt255}, {Kind::Tone, 293.665, kQuarterAt255},
    {Kind::Tone, 329.628, kQuarterAt255}, {Kind::Tone, 349.228, kQuarterAt255},
    {Kind::Tone, 391.995, kQuarterAt255}, {Kind::Tone, 440.000, kQuarterAt255},
    {Kind::Tone, 493.883, kQuarterAt255}, {Kind::Tone, 523.251, kQuarterAt255},
    {Kind::Pause, 0, 2 * kQuarterAt255},  {Kind::Tone, 523.251, kQuarterAt255},
};
// A and G of octave 1, whole notes at tempo 180.
const std::vector<Note> kWrongTune = {{Kind::Tone, 220.000, kWholeAt180}, {Kind::Tone, 195.998, kWholeAt180}};

void expectNotes(const std::vector<Sound>& sounds, std::size_t first, const std::vector<Note>& notes,
                 double soundingFraction) {
    ASSERT_GE(sounds.size(), first + notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const Sound& s = sounds[first + i];
        SCOPED_TRACE("sound " + std::to_string(first + i));
        EXPECT_EQ(s.kind, notes[i].kind);
        EXPECT_NEAR(s.hz, notes[i].hz, 0.001);
        EXPECT_NEAR(s.lengthSeconds, notes[i].lengthSeconds, 1e-9);
        if (s.kind == Kind::Tone) {
            EXPECT_NEAR(s.soundingSeconds, notes[i].lengthSeconds * soundingFraction, 1e-9);
        }
    }
}

class FeedbackTune : public ScreenTest {};

TEST_F(FeedbackTune, CorrectTuneIsLegatoAndStartsBeforeThePictureInTheBackground) {
    showCorrect(services, "apple");
    ASSERT_EQ(host.sounds.size(), kCorrectTune.size());
    expectNotes(host.sounds, 0, kCorrectTune, 1.0);
    EXPECT_EQ(host.sounds[0].startSeconds, 0.0);
    // With no drawing time the wait began at once, long before the tune ends.
    EXPECT_EQ(host.holds.at(0).seconds, 0.0);
    EXPECT_NEAR(services.sounds.endSeconds(), 11 * kQuarterAt255, 1e-9);
}

TEST_F(FeedbackTune, WrongTuneIsNormalUntilACorrectAnswerMakesItLegato) {
    showWrong(services, "apple");
    ASSERT_EQ(host.sounds.size(), 2u);
    expectNotes(host.sounds, 0, kWrongTune, 7.0 / 8);

    showCorrect(services, "apple");
    showWrong(services, "apple");
    expectNotes(host.sounds, 2, kCorrectTune, 1.0);
    expectNotes(host.sounds, 2 + kCorrectTune.size(), kWrongTune, 1.0);
}

} // namespace
} // namespace quillabee::testing
