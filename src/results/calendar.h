#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillabee::results {

// The number of a day in the proleptic Gregorian calendar (0 is 1970-01-01), for a date
// written YYYY-MM-DD (years 0001 to 9999); none for anything else or a day the month lacks.
std::optional<long> dayNumber(std::string_view date);
// The date YYYY-MM-DD of a day number.
std::string dateOfDay(long day);
// Seconds since 1970-01-01 in UTC of a time such as 2026-12-24T10:50:58+01:00 (or ...Z), one a
// results file holds (results_csv.h checks its shape): the instant, whatever its offset.
long long instantOf(std::string_view endedAt);
// A date and time as a results file keeps it: the day, a time of day in seconds (past 86400 it
// runs into the days after) and the UTC offset in minutes: 2026-12-24T10:50:58+01:00.
std::string timestampOf(long day, long secondsOfDay, int offsetMinutes);

} // namespace quillabee::results
