/*
 * Turns the dates and times of a results file into text for people. partsOf checks the date
 * through dayNumber and splits it, and the three public functions word the parts in their own way.
 * Text that fails the check is returned unchanged, so callers need not test it first.
 */
#include "results/readable_dates.h"

#include <array>
#include <optional>

#include "results/calendar.h"

namespace quillabee::results {

namespace {

constexpr std::array<const char*, 7> kWeekdays = {
    "Thursday", "Friday", "Saturday", "Sunday", "Monday", "Tuesday", "Wednesday"}; // 1970-01-01 a Thursday
constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

struct Parts {
    long day = 0;
    int month = 0;      // 1 to 12
    int dayOfMonth = 0; // 1 to 31
    std::string_view year;
};

std::optional<Parts> partsOf(std::string_view date) {
    const std::optional<long> day = dayNumber(date.substr(0, 10));
    if (!day || date.size() < 10) {
        return std::nullopt;
    }
    // dayNumber has accepted these ten characters, so the digits can be read without checks and
    // the month is a valid index once 1 is taken off. The year remains a view into the caller's
    // text.
    return Parts{.day = *day,
                 .month = (date[5] - '0') * 10 + (date[6] - '0'),
                 .dayOfMonth = (date[8] - '0') * 10 + (date[9] - '0'),
                 .year = date.substr(0, 4)};
}

} // namespace

std::string readableDate(std::string_view date) {
    const std::optional<Parts> parts = partsOf(date);
    if (!parts || date.size() != 10) {
        return std::string(date);
    }
    // The remainder of a negative day is negative, so 7 is added before the second remainder: day
    // -1 gives 6, Wednesday.
    const long weekday = ((parts->day % 7) + 7) % 7;
    std::string_view year = parts->year;
    // Year 0987 is shown as 987; the size check leaves at least one digit.
    while (year.size() > 1 && year.front() == '0') {
        year.remove_prefix(1);
    }
    return std::string(kWeekdays[static_cast<std::size_t>(weekday)]) + " " +
           std::to_string(parts->dayOfMonth) + " " + kMonths[static_cast<std::size_t>(parts->month - 1)] +
           " " + std::string(year);
}

std::string readableTime(std::string_view endedAt) {
    // Sixteen characters reach just to the end of the minutes, the last part shown.
    if (endedAt.size() < 16 || endedAt[10] != 'T' || !partsOf(endedAt)) {
        return std::string(endedAt);
    }
    return readableDate(endedAt.substr(0, 10)) + ", " + std::string(endedAt.substr(11, 5));
}

std::string shortDate(std::string_view date) {
    const std::optional<Parts> parts = partsOf(date);
    // Unlike readableDate, this takes a longer text too, so a full timestamp gives its day and
    // month.
    if (!parts) {
        return std::string(date);
    }
    return std::to_string(parts->dayOfMonth) + " " +
           std::string(kMonths[static_cast<std::size_t>(parts->month - 1)]).substr(0, 3);
}

} // namespace quillabee::results
