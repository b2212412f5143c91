#include <gtest/gtest.h>

#include "services/services.h"
#include "support/test_host.h"

namespace quillabee {
namespace {

using testing::TestHost;

TEST(PollKey, GivesCharactersAndScanCodesInTypedOrder) {
    TestHost host;
    host.typeText("a");
    host.typeKey(Key{0, scan::kLeft});
    host.typeKey(Key{0xE9, 0});
    host.typeText("\n");
    Services services(host);
    EXPECT_EQ(services.keyboard.pollKey(), "a");
    EXPECT_EQ(services.keyboard.pollKey(), std::string("\0K", 2)); // 75 is 'K'
    EXPECT_EQ(services.keyboard.pollKey(), "\xE9");
    EXPECT_EQ(services.keyboard.pollKey(), "\r");
    EXPECT_EQ(services.keyboard.pollKey(), "");
    EXPECT_EQ(services.keyboard.pollKey(), "");
}

TEST(WaitAnyKey, HoldsThenDropsOneKey) {
    TestHost host;
    host.typeText("xy");
    Services services(host);
    services.keyboard.waitAnyKey();
    ASSERT_EQ(host.holds.size(), 1u);
    EXPECT_EQ(host.holds[0].what, "waitAnyKey");
    EXPECT_EQ(services.keyboard.pollKey(), "y");
}

// The key that says the word again is not a key to go on with.
TEST(WaitAnyKey, PassesOverTheRepeatKey) {
    TestHost host;
    host.typeKey(Key{0, scan::kF5});
    host.typeText("xy");
    Services services(host);
    services.keyboard.waitAnyKey();
    EXPECT_EQ(services.keyboard.pollKey(), "y");
}

// The wait sleeps on the host until an event comes; the test host ends the program when
// none can come, where a polling loop would spin for ever.
TEST(WaitAnyKey, SleepsUntilAKeyArrives) {
    TestHost host;
    Services services(host);
    try {
        services.keyboard.waitAnyKey();
        FAIL() << "returned without a key";
    } catch (const HostExit& exit) {
        EXPECT_EQ(exit.exitCode(), 3);
    }
}

TEST(PollKey, BreakKeyThrowsOnceEarlierKeysAreRead) {
    TestHost host;
    host.typeText("a");
    host.typeBreak();
    Services services(host);
    EXPECT_EQ(services.keyboard.pollKey(), "a");
    EXPECT_THROW(services.keyboard.pollKey(), ProgramBreak);
}

} // namespace
} // namespace quillabee
