/*
 * Measures how long animations made purely by drawing last on the virtual clock, and holds each to
 * a range of seconds. The fixture sets the classic pace and turns on frame recording before a
 * screen runs. Afterwards the tests search the recorded frames for a telling pixel or letter that
 * marks the start. The end is the clock's final reading for the title, and the start of the first
 * hold for the other screens.
 */
#include <functional>
#include <optional>

#include "screens/closing.h"
#include "screens/credits_title.h"
#include "screens/results.h"
#include "screens/screen_test.h"

namespace quillabee::testing {
namespace {

// How long the animations made by drawing alone take at the classic pace, on the virtual clock.
class ClassicPace : public ScreenTest {
protected:
    void SetUp() override {
        display.setPace(DrawingPace::classic());
        // Recording is off by default; without it `seen` stays empty and every search finds
        // nothing.
        host.watch = true;
    }
    // When the first frame for which `test` holds was shown.
    std::optional<double> firstSeen(const std::function<bool(const Seen&)>& test,
                                    std::size_t from = 0) const {
        for (std::size_t i = from; i < host.seen.size(); ++i) {
            if (test(host.seen[i])) {
                return host.seen[i].seconds;
            }
        }
        // No frame matched; the tests assert on the result before they dereference it.
        return std::nullopt;
    }
    void expectBetween(const char* what, double seconds, double least, double most) {
        RecordProperty(what, std::to_string(seconds));
        EXPECT_GE(seconds, least) << what;
        EXPECT_LE(seconds, most) << what;
    }
};

// From the moment the figure vanishes from where it was drawn to its resting place.
TEST_F(ClassicPace, TitleAnimationTakesTwoToFourSeconds) {
    showCredits(services);
    showTitle(services);
    const std::optional<double> drawn = firstSeen([](const Seen& s) { return s.pixel(245, 135) == 2; });
    ASSERT_TRUE(drawn);
    // The time condition matters because a blank frame from before the figure was drawn has 0 at
    // both pixels too.
    const std::optional<double> vanished = firstSeen([&](const Seen& s) {
        return s.seconds >= *drawn && s.pixel(245, 135) == 0 && s.pixel(90, 100) == 0;
    });
    ASSERT_TRUE(vanished);
    expectBetween("titleSeconds", host.clock.now - *vanished, 2.0, 4.0);
}

TEST_F(ClassicPace, MouseRunTakesHalfASecondToOneAndAHalf) {
    showClosing(services);
    const std::optional<double> drawn = firstSeen([](const Seen& s) { return s.pixel(520, 305) == 7; });
    ASSERT_TRUE(drawn);
    const std::optional<double> grabbed =
        firstSeen([&](const Seen& s) { return s.seconds >= *drawn && s.pixel(485 + 35, 305) == 0; });
    ASSERT_TRUE(grabbed);
    // Measuring to the start of the hold keeps the wait itself out of the run's time; `at` throws
    // if the screen never held.
    expectBetween("mouseRunSeconds", host.holds.at(0).seconds - *grabbed, 0.5, 1.5);
}

struct FlashingLoop {
    const char* name;
    std::function<void(Services&)> show;
    int row, column;
    char firstLetter; // printed as the loop begins
};

// GoogleTest finds this by argument-dependent lookup and prints the name for the parameter.
void PrintTo(const FlashingLoop& loop, std::ostream* os) {
    *os << loop.name;
}

class FlashingLoopPace : public ClassicPace, public ::testing::WithParamInterface<FlashingLoop> {};

TEST_P(FlashingLoopPace, TakesHalfASecondToTwo) {
    const FlashingLoop& loop = GetParam();
    loop.show(services);
    const std::optional<double> begun =
        firstSeen([&](const Seen& s) { return s.cell(loop.row, loop.column) == loop.firstLetter; });
    ASSERT_TRUE(begun);
    expectBetween("loopSeconds", host.holds.at(0).seconds - *begun, 0.5, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Results, FlashingLoopPace,
                         ::testing::Values(FlashingLoop{"Perfect", showPerfect, 22, 35, 'C'},
                                           FlashingLoop{"Nine", showNineRight, 1, 35, 'G'},
                                           FlashingLoop{"Eight", showEightRight, 1, 34, 'G'}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillabee::testing
