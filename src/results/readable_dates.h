#pragma once

#include <string>
#include <string_view>

namespace quillabee::results {

// Dates and times of a results file as a person reads them, in the report: "Monday 11 January
// 2027" for 2027-01-11, "Monday 11 January 2027, 17:01" for 2027-01-11T17:01:27+00:00 (the
// time as written, the local one of its offset), "11 Jan" for a chart's axis. A text that is
// not such a date is given back as it is.
std::string readableDate(std::string_view date);
std::string readableTime(std::string_view endedAt);
std::string shortDate(std::string_view date);

} // namespace quillabee::results
