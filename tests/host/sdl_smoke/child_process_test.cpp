#include "host/sdl_smoke/child_process.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "host/sdl_smoke/virtual_display.h"

namespace quillabee::testing {
namespace {

// The desktop tests' waits on other programs end at their limit and say what they waited for.
TEST(DesktopTestWaits, ACommandPastItsLimitIsEndedWithWhatItPrintedAndSaid) {
    std::string said;
    try {
        run("echo started; echo waiting >&2; sleep 100", std::chrono::seconds(1));
    } catch (const std::runtime_error& error) {
        said = error.what();
    }
    EXPECT_NE(said.find("`echo started; echo waiting >&2; sleep 100`: no end after 1.0 s"), std::string::npos)
        << said;
    EXPECT_NE(said.find("printed 'started\n' and said 'waiting'"), std::string::npos) << said;
}

TEST(DesktopTestWaits, AProgramThatIgnoresSigtermIsKilled) {
    ChildProcess stubborn({"sh", "-c", "trap '' TERM; echo ready >&2; while :; do sleep 1; done"});
    // SIGTERM only once the shell ignores it.
    const auto giveUp = std::chrono::steady_clock::now() + kRunLimit;
    while (stubborn.lastWords() == "nothing" && std::chrono::steady_clock::now() < giveUp) {
        ASSERT_FALSE(stubborn.endsWithin(std::chrono::milliseconds(50))) << stubborn.howItEnded();
    }
    ASSERT_EQ(stubborn.lastWords(), "'ready'");
    stubborn.stop(std::chrono::milliseconds(200));
    EXPECT_EQ(stubborn.howItEnded(), "was killed by signal 9");
    EXPECT_EQ(stubborn.lastWords(), "'ready'");
}

} // namespace
} // namespace quillabee::testing
