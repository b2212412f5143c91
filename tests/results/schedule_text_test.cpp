#include <gtest/gtest.h>

#include "results/box_rule.h"

namespace quillabee::results {
namespace {

// The words that explain the schedule follow the numbers the due rule uses.
TEST(ScheduleText, SaysTheDaysOfEachBoxAndTheLearnedOne) {
    EXPECT_EQ(scheduleText(),
              "A word in box 1, 2, 3 or 4 is due again 0, 1, 3 or 7 days after its last final test; box 5 is "
              "learned.");
}

} // namespace
} // namespace quillabee::results
