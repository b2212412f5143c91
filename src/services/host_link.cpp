/*
 * Gathers host events in the key queue and turns a break request into ProgramBreak.
 */
#include "services/host_link.h"

namespace quillabee {

void HostLink::pump() {
    host_.pumpEvents(keys_);
    if (keys_.takeBreakRequest()) {
        throw ProgramBreak();
    }
}

void HostLink::idleUntil(double seconds) {
    host_.idleUntil(seconds);
    pump();
}

} // namespace quillabee
