#include "host/virtual/virtual_host.h"

#include <gtest/gtest.h>

#include <limits>

namespace quillabee::host {
namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();

TEST(VirtualHost, TheClockMovesToTheEndOfEachWaitAndNeverBack) {
    VirtualHost host;
    host.idleUntil(2.5);
    EXPECT_DOUBLE_EQ(host.nowSeconds(), 2.5);
    host.idleUntil(1);
    EXPECT_DOUBLE_EQ(host.nowSeconds(), 2.5);
    EXPECT_DOUBLE_EQ(host.startSecondsSinceMidnight(), VirtualClock::kNoonSeconds);
}

// Waiting for a key ends the run only when no key is left to come: keys still in the script,
// or a break waiting for the queue to empty, are typed by the next pump instead.
TEST(VirtualHost, WaitingForAKeyEndsTheRunOnlyWhenNoneIsLeft) {
    KeyFeed feed;
    feed.add(ScriptedKey{Key{'a', 0}, false});
    feed.add(ScriptedKey{Key{}, true});
    VirtualHost host(std::move(feed));
    KeyQueue queue;

    EXPECT_NO_THROW(host.idleUntil(kForever));
    host.pumpEvents(queue);
    EXPECT_EQ(queue.pop(), (Key{'a', 0}));
    EXPECT_FALSE(queue.takeBreakRequest()); // the break waited for 'a' to be read

    EXPECT_NO_THROW(host.idleUntil(kForever));
    host.pumpEvents(queue);
    EXPECT_TRUE(queue.takeBreakRequest());

    try {
        host.idleUntil(kForever);
        FAIL() << "no HostExit";
    } catch (const HostExit& exit) {
        EXPECT_EQ(exit.exitCode(), 3);
    }
    EXPECT_DOUBLE_EQ(host.nowSeconds(), 0) << "a wait for a key does not move the clock";
}

} // namespace
} // namespace quillabee::host
