#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/sdl_smoke/virtual_display.h"
#include "services/host.h"

namespace quillabee::testing {

// The desktop host's tests: a virtual X display for the suite, and SDL's disk audio driver
// writing what the sound device plays to audioPath() (written anew each time the device opens).
class DesktopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static std::string audioPath();
    // What the device has played since it last opened, as samples.
    static std::vector<std::int16_t> deviceOutput();

private:
    friend class Watchdog; // which ends the X server before it ends the program
    static std::unique_ptr<VirtualDisplay> display_;
};

// Lets the host take events and show pictures for a while, as the game does when it waits.
void pumpFor(Host& host, KeyQueue& keys, double seconds);

// Pumps until `done` holds, for at most `limitSeconds`: the X server, the window manager and the
// sound device take their time on a busy machine, so the tests wait for what they look for
// instead of a set time.
template <class Done> bool pumpUntil(Host& host, KeyQueue& keys, Done done, double limitSeconds = 20) {
    double end = host.nowSeconds() + limitSeconds;
    while (!done()) {
        if (host.nowSeconds() >= end) {
            return false;
        }
        pumpFor(host, keys, 0.025);
    }
    return true;
}

// Asks `look` again every tenth of a second until it answers something, for at most `limit`;
// empty when it never did. For what no program waits on by itself: a file, a window named in
// UTF-8.
std::string lookUntil(const std::function<std::string()>& look, std::chrono::seconds limit = kRunLimit);

// For a wait that may have no limit of its own, as when the host waits without a time: when it
// has not ended within `limit`, the test program ends with a line that says what was waited for.
class Watchdog {
public:
    Watchdog(std::string what, std::chrono::seconds limit);
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog();

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool done_ = false;
    std::thread thread_;
};

} // namespace quillabee::testing
