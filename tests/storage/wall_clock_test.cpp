#include "storage/wall_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace quillabee::storage {
namespace {

// The desktop's results carry the local offset: POSIX's "IST-5:30" is five and a half hours
// east of UTC, "NST3:30" three and a half west.
TEST(WallClock, GivesTheLocalDateAndTimeWithItsOffset) {
    const char* before = std::getenv("TZ");
    const std::string kept = before != nullptr ? before : "";
    for (auto [zone, offset] :
         {std::pair{"IST-5:30", "+05:30"}, std::pair{"NST3:30", "-03:30"}, std::pair{"UTC0", "+00:00"}}) {
        ::setenv("TZ", zone, 1);
        ::tzset();
        const std::string now = localTimestampNow();
        ASSERT_EQ(now.size(), 25u) << now;
        EXPECT_EQ(now.substr(19), offset) << zone;
        EXPECT_EQ(now[10], 'T');
        const std::string today = localDateToday();
        // Unless midnight passed between the two calls.
        EXPECT_TRUE(today == now.substr(0, 10) || localTimestampNow().substr(0, 10) == today) << now;
    }
    if (before != nullptr) {
        ::setenv("TZ", kept.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

} // namespace
} // namespace quillabee::storage
