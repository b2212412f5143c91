#include <gtest/gtest.h>

#include <vector>

#include "results/pupil_rows.h"
#include "results/results_csv.h"

namespace quillabee::results {
namespace {

ResultRow rowOf(const std::string& name, int place) {
    return ResultRow{.endedAt = "2027-01-04T17:00:00+00:00",
                     .name = name,
                     .mode = "final",
                     .test = 1,
                     .place = place,
                     .word = "cat",
                     .typed = "cat",
                     .right = true,
                     .list = "week.txt"};
}

// On a device two pupils play on, the pupil who has just played gets their own rows alone:
// Ann's, whatever capitals and blanks her name was typed with, and never Ben's.
TEST(PupilRows, HoldOnlyThePupilsOwnRowsUnderAHeader) {
    const std::string kept =
        withRowsAdded("", {rowOf("Ann", 1), rowOf("Ben", 1), rowOf(" ann\xC2\xA0", 2), rowOf("Annie", 3)});
    const std::vector<ResultRow> ann = parseResults(pupilRowsText(kept, "ANN"), "ann.csv");
    ASSERT_EQ(ann.size(), 2u);
    EXPECT_EQ(ann[0].name, "Ann");
    EXPECT_EQ(ann[1].place, 2);
    EXPECT_TRUE(parseResults(pupilRowsText(kept, "Cy"), "cy.csv").empty());
    EXPECT_EQ(pupilRowsText(kept, "Cy"), withRowsAdded("", {}));
}

} // namespace
} // namespace quillabee::results
