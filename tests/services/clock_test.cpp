/*
 * Runs the clock service on a TestHost whose time is set by hand, and checks the time of day it
 * reports and what a wait does to host time, recorded holds and queued keys. The time of day is
 * startOfDaySeconds plus now, less 86400 once midnight has passed, while now itself simply runs
 * on. Tests that need a start time or typed keys set them before building Services.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/services.h"
#include "support/test_host.h"

namespace quillabee {
namespace {

using testing::TestHost;

struct ClockCase {
    double startOfDaySeconds;
    double nowSeconds;
    float expected;
};

class ClockSecondsReads : public ::testing::TestWithParam<ClockCase> {};

// One tick lasts 65536/1193180 s (about 0.0549 s); the clock shows the whole hundredths of the
// last tick that has passed.
TEST_P(ClockSecondsReads, WholeTicksInHundredths) {
    TestHost host;
    host.clock.startOfDaySeconds = GetParam().startOfDaySeconds;
    host.clock.now = GetParam().nowSeconds;
    Services services(host);
    EXPECT_FLOAT_EQ(services.clock.clockSeconds(), GetParam().expected);
}

// Time is cut down twice, to whole ticks and then to whole hundredths: 1.0 s is 18.2 ticks, and 18
// ticks show as 0.98. In the exact case a product slightly too low would show 3276.79.
INSTANTIATE_TEST_SUITE_P(Ticks, ClockSecondsReads,
                         ::testing::Values(ClockCase{0, 0.05, 0.0f}, // still before the first tick (0.0549 s)
                                           ClockCase{0, 0.06, 0.05f}, // tick 1 is 0.0549 s
                                           ClockCase{0, 1.0, 0.98f},  // 18 ticks are 0.9886 s
                                           ClockCase{0, 2.0, 1.97f},  // 36 ticks are 1.9773 s
                                           ClockCase{3276.8, 0.001,
                                                     3276.8f}, // tick 59659 falls exactly on 3276.80 s
                                           ClockCase{43200, 0, 43199.99f}, // tick 786520 is 43199.9989 s
                                           ClockCase{86399, 3, 1.97f}, // past midnight the day starts again
                                           ClockCase{86000, 800, 399.96f})); // 400 s: tick 7282 is 399.967 s

TEST(WaitSeconds, HoldsNamingTheWaitThenLetsTheTimePass) {
    struct Case {
        double seconds;
        const char* hold;
        // Differs from seconds for the negative wait, which is recorded as a hold but lets no time
        // pass.
        double elapsed;
    };
    const Case cases[] = {{2.9, "waitSeconds(2.9)", 2.9},
                          {4, "waitSeconds(4)", 4},
                          {0.5, "waitSeconds(0.5)", 0.5},
                          {0, "waitSeconds(0)", 0},
                          {-1, "waitSeconds(-1)", 0}};
    for (const Case& c : cases) {
        TestHost host;
        host.clock.now = 10;
        Services services(host);
        services.clock.waitSeconds(c.seconds);
        // Ends the test if no hold was recorded, because the next line reads the first one.
        ASSERT_EQ(host.holds.size(), 1u) << c.hold;
        EXPECT_EQ(host.holds[0].what, c.hold);
        // The hold is recorded at 10, before the wait moves the clock.
        EXPECT_DOUBLE_EQ(host.holds[0].seconds, 10);
        EXPECT_DOUBLE_EQ(host.clock.now, 10 + c.elapsed) << c.hold;
    }
}

TEST(WaitSeconds, NotANumberReturnsAtOnce) {
    TestHost host;
    Services services(host);
    services.clock.waitSeconds(std::numeric_limits<double>::quiet_NaN());
    // Had NaN been added to the clock, this comparison would fail, since NaN equals nothing.
    EXPECT_EQ(host.clock.now, 0);
    ASSERT_EQ(host.holds.size(), 1u);
}

TEST(WaitSeconds, AcrossMidnightLastsTheWholeWait) {
    TestHost host;
    host.clock.startOfDaySeconds = 86399;
    Services services(host);
    services.clock.waitSeconds(3);
    EXPECT_DOUBLE_EQ(host.clock.now, 3);
    // 86399 + 3 is 2 s into the new day, shown as 1.97; the tolerance is a little more than one
    // tick.
    EXPECT_NEAR(services.clock.clockSeconds(), 2, 0.06);
}

TEST(WaitSeconds, KeysTypedMeanwhileStayQueued) {
    TestHost host;
    host.typeText("ab");
    Services services(host);
    services.clock.waitSeconds(1);
    EXPECT_EQ(services.keyboard.pollKey(), "a");
    EXPECT_EQ(services.keyboard.pollKey(), "b");
}

} // namespace
} // namespace quillabee
