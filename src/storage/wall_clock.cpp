/*
 * Gives the local date or timestamp from one reading of the system clock per call, so day, time
 * and offset agree even at midnight.
 */
#include "storage/wall_clock.h"

#include <ctime>

#include "results/calendar.h"

namespace quillabee::storage {

namespace {

struct LocalTime {
    long day = 0; // since 1970-01-01
    long secondsOfDay = 0;
    int offsetMinutes = 0;
};

LocalTime localTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    const long offsetSeconds = local.tm_gmtoff;
    const long localSeconds = static_cast<long>(now) + offsetSeconds;
    long day = localSeconds / 86400;
    // Division rounds toward zero, so a time before 1970 needs the day below: -3600 gives day 0,
    // corrected to -1, and 82800 seconds of day.
    if (localSeconds % 86400 < 0) {
        --day;
    }
    return LocalTime{.day = day,
                     .secondsOfDay = localSeconds - day * 86400,
                     .offsetMinutes = static_cast<int>(offsetSeconds / 60)};
}

} // namespace

std::string localTimestampNow() {
    const LocalTime now = localTimeNow();
    return results::timestampOf(now.day, now.secondsOfDay, now.offsetMinutes);
}

std::string localDateToday() {
    return results::dateOfDay(localTimeNow().day);
}

} // namespace quillabee::storage
