#include "services/clock.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quillabee {

namespace {

constexpr double kSecondsPerDay = 86400;
constexpr std::int64_t kTickNumerator = 1193180; // ticks per second, as a fraction
constexpr std::int64_t kTickDenominator = 65536;
constexpr double kTicksPerSecond = static_cast<double>(kTickNumerator) / kTickDenominator;

// The shortest text that reads back as the same number: 2.9, 4, 0.5. (Worked with printf
// because not every standard library has std::to_chars for doubles.)
std::string shortestForm(double value) {
    char buffer[40];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value) {
            break;
        }
    }
    return buffer;
}

} // namespace

float Clock::clockSeconds() {
    double seconds = std::fmod(link_.startSecondsSinceMidnight() + link_.nowSeconds(), kSecondsPerDay);
    if (!(seconds >= 0)) {
        seconds = seconds < 0 ? seconds + kSecondsPerDay : 0;
    }
    auto ticks = static_cast<std::int64_t>(std::floor(seconds * kTicksPerSecond));
    // Whole hundredths of the last tick, worked in integers so that a tick falling on an exact
    // hundredth is not read one hundredth short.
    std::int64_t hundredths = ticks * kTickDenominator * 100 / kTickNumerator;
    return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

void Clock::waitSeconds(double seconds) {
    display_.hold("waitSeconds(" + shortestForm(seconds) + ")");
    if (!(seconds > 0)) {
        return;
    }
    // Measured on the host's running clock, which does not wrap at midnight.
    double end = link_.nowSeconds() + seconds;
    while (link_.nowSeconds() < end) {
        display_.idleUntil(end);
    }
}

} // namespace quillabee
