#pragma once

#include <string>

namespace quillabee::storage {

// The date and time on the system clock, with the local UTC offset, as a results file keeps
// it: 2026-12-24T10:50:58+01:00.
std::string localTimestampNow();
// Today's local date, YYYY-MM-DD.
std::string localDateToday();

} // namespace quillabee::storage
