#pragma once

#include <string>
#include <string_view>

#include "services/host.h"

namespace quillabee::host {

// Seconds since midnight with two decimals, wrapped into 0.00 .. 86399.99.
std::string formatClock(double secondsSinceMidnight);

// What a hold point shows as text: a header line with the mode, cursor, foreground, clock
// and hold, then the 25 rows of the text layer in UTF-8, one line each.
std::string dumpText(const Frame& frame, std::string_view what, double secondsSinceMidnight);

} // namespace quillabee::host
