#pragma once

#include "services/display.h"
#include "services/host_link.h"

namespace quillabee {

// The time-of-day clock: seconds since midnight in hundredths, advancing 18.2 times a second.
class Clock {
public:
    Clock(HostLink& link, Display& display) : link_(link), display_(display) {}

    // The time of day as the clock shows it. The game's own waits are measured on the host's
    // running clock instead, which neither ticks nor wraps at midnight.
    float clockSeconds();
    // Returns once `seconds` have passed (also across midnight); keys typed meanwhile stay queued.
    void waitSeconds(double seconds);

private:
    HostLink& link_;
    Display& display_;
};

} // namespace quillabee
