/*
 * Sleeps by moving the clock at once; an infinite time must not reach it, since it never goes
 * back.
 */
#include "host/virtual/virtual_host.h"

#include <cmath>

namespace quillabee::host {

void VirtualHost::idleUntil(double seconds) {
    if (!std::isinf(seconds)) {
        clock.sleepUntil(seconds);
    } else if (!keys_.hasMore()) {
        outOfKeys();
    }
}

void VirtualHost::outOfKeys() {
    throw HostExit(3, "out of keys");
}

} // namespace quillabee::host
