/*
 * Converts between written dates, day numbers counted from 1970-01-01 and instants in UTC seconds.
 * The two civil conversions are inverses of each other, and dayNumber relies on that to refuse
 * days a month does not have. The time functions build on the day functions, so a day number is
 * the common currency of them all.
 */
#include "results/calendar.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace quillabee::results {

namespace {

constexpr long kSecondsPerDay = 86400;

// Days from 1970-01-01 to a civil date, and back (the usual 400-year era arithmetic).
long daysFromCivil(long year, long month, long day) {
    // Years are counted from March, so that a leap day falls at the end of its year and shifts no
    // later month.
    year -= month <= 2 ? 1 : 0;
    // Division truncates towards zero; taking off 399 first rounds a negative year down to its
    // era.
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 1970-01-01 the era is 4 and dayOfEra 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    long year = 0;
    long month = 0;
    long day = 0;
};

Civil civilFromDays(long days) {
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long dayOfEra = days - era * 146097;
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long shiftedMonth = (5 * dayOfYear + 2) / 153;
    Civil civil;
    civil.day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    civil.month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    civil.year = yearOfEra + era * 400 + (civil.month <= 2 ? 1 : 0);
    return civil;
}

std::optional<long> digits(std::string_view text) {
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reads a leading minus, which no part of a date may have. Empty text already fails
    // with an error, so front() is not reached for it.
    if (error != std::errc() || end != text.data() + text.size() || text.front() == '-') {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<long> dayNumber(std::string_view date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') {
        return std::nullopt;
    }
    std::optional<long> year = digits(date.substr(0, 4));
    std::optional<long> month = digits(date.substr(5, 2));
    std::optional<long> day = digits(date.substr(8, 2));
    if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1) {
        return std::nullopt;
    }
    // 2027-02-30 becomes the number of 2 March, whose day 2 differs from 30, so it is refused.
    const long number = daysFromCivil(*year, *month, *day);
    // A day past the month's end comes out as a day of the next month.
    if (civilFromDays(number).day != *day) {
        return std::nullopt;
    }
    return number;
}

std::string dateOfDay(long day) {
    const Civil civil = civilFromDays(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld", civil.year, civil.month, civil.day);
    return text;
}

long long instantOf(std::string_view endedAt) {
    auto twoDigits = [&](std::size_t at) { return (endedAt[at] - '0') * 10 + (endedAt[at + 1] - '0'); };
    if (endedAt.size() < 19) {
        return 0;
    }
    const long long day = dayNumber(endedAt.substr(0, 10)).value_or(0);
    long long seconds = day * kSecondsPerDay + twoDigits(11) * 3600 + twoDigits(14) * 60 + twoDigits(17);
    // Only the form with a numeric offset is 25 characters long; the form with Z is taken as UTC
    // already. 10:50:58+01:00 is 09:50:58 in UTC, hence a plus offset is taken off.
    if (endedAt.size() == 25) {
        const long long offset = twoDigits(20) * 3600 + twoDigits(23) * 60;
        seconds += endedAt[19] == '-' ? offset : -offset;
    }
    return seconds;
}

std::string timestampOf(long day, long secondsOfDay, int offsetMinutes) {
    // 90000 seconds carry one day over and leave 3600, which is 01:00:00 on the next day.
    day += secondsOfDay / kSecondsPerDay;
    secondsOfDay %= kSecondsPerDay;
    // The sign is written on its own, so the hours and minutes must come from the absolute value:
    // -90 gives -01:30.
    const int offset = std::abs(offsetMinutes);
    char time[32];
    std::snprintf(time, sizeof time, "T%02ld:%02ld:%02ld%c%02d:%02d", secondsOfDay / 3600,
                  secondsOfDay / 60 % 60, secondsOfDay % 60, offsetMinutes < 0 ? '-' : '+', offset / 60,
                  offset % 60);
    return dateOfDay(day) + time;
}

} // namespace quillabee::results
