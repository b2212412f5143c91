#pragma once

#include <stdexcept>

#include "services/host.h"
#include "services/key_queue.h"

namespace quillabee {

// The break key was pressed: the program stops what it is doing and ends.
class ProgramBreak : public std::runtime_error {
public:
    ProgramBreak() : std::runtime_error("break key") {}
};

// The services' one road to the host: the clock, sleeping, and the events it brings,
// gathered in the queue of typed keys.
class HostLink {
public:
    explicit HostLink(Host& host) : host_(host) {}

    Host& host() { return host_; }
    KeyQueue& keys() { return keys_; }

    double nowSeconds() { return host_.nowSeconds(); }
    // Fetches typed keys; throws ProgramBreak when the break key was pressed.
    void pump();
    // Sleeps until the time (or an event), then pumps.
    void idleUntil(double seconds);

private:
    Host& host_;
    KeyQueue keys_;
};

} // namespace quillabee
