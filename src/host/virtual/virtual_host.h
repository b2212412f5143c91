#pragma once

#include <algorithm>
#include <utility>

#include "host/virtual/key_feed.h"
#include "services/host.h"

namespace quillabee::host {

// The clock of a host that does not really wait: it moves only when the program sleeps,
// straight to the time slept until, and never backwards.
struct VirtualClock {
    static constexpr double kNoonSeconds = 43200;

    double now = 0;
    double startOfDaySeconds = kNoonSeconds;

    void sleepUntil(double seconds) { now = std::max(now, seconds); }
};

// A host on that clock, with keys typed ahead from a feed, that shows and sounds nothing: the
// base of the headless host and of the hosts of the tests, the benchmarks and the display-list
// player, which add what they keep of a run.
class VirtualHost : public Host {
public:
    explicit VirtualHost(KeyFeed keys = {}) : keys_(std::move(keys)) {}

    VirtualClock clock;

    void present(const Frame&) override {}
    void pumpEvents(KeyQueue& keys) override { keys_.feed(keys); }
    double nowSeconds() override { return clock.now; }
    double startSecondsSinceMidnight() override { return clock.startOfDaySeconds; }
    // Moves the clock to `seconds`. Waiting for a key (an infinite time) with none left to come
    // is outOfKeys(); with keys still to come it returns, and the next pump types them.
    void idleUntil(double seconds) override;
    void queueSound(const Sound&) override {}
    void silence() override {}

protected:
    KeyFeed& keyFeed() { return keys_; }
    // The program waits for a key that will never come: by default the run ends with exit 3.
    virtual void outOfKeys();

private:
    KeyFeed keys_;
};

} // namespace quillabee::host
