#pragma once

#include "host/virtual/virtual_host.h"

namespace quillabee::draw {

// The player's screen neither shows nor sounds: pictures appear only in the files written.
class SilentHost : public host::VirtualHost {
public:
    static constexpr double kStartOfDaySeconds = host::VirtualClock::kNoonSeconds;
};

} // namespace quillabee::draw
