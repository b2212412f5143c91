#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace quillabee::results {

// Where a word stands in the pupil's practice: boxes 1 to 4 come back after 0, 1, 3 and 7
// days; box 5 is learned; a word no final test has asked yet is new.
struct WordBox {
    int box = 0;            // 0: new, else 1 to 5
    std::string lastTested; // the date of its last final test, YYYY-MM-DD; empty when new
    std::string dueOn;      // the date it is due, YYYY-MM-DD; empty when new or learned
};

inline constexpr int kLearnedBox = 5;
// The days after its last final test that a word in box 1, 2, 3 or 4 comes back.
inline constexpr std::array<int, 4> kDaysUntilDue = {0, 1, 3, 7};

// The schedule in words, from the numbers above, for the report and the teacher's page.
std::string scheduleText();

// A word's box, followed through its final test answers in the order they were given: a miss
// puts it in box 1, a right answer up one box (a new word to box 2), at most one box a day.
struct BoxState {
    static constexpr std::int32_t kNoDay = std::numeric_limits<std::int32_t>::min();

    std::int32_t box = 0;
    std::int32_t lastTestedDay = 0; // the day number of its last final test answer
    std::int32_t lastRaisedDay = kNoDay;
    std::int64_t lastMissed = -1; // the order of its last miss among the pupil's answers

    // One more answer, given on the day `day` (the date as written), `order` counting the
    // pupil's answers in the order they were given.
    void answer(bool right, std::int32_t day, std::int32_t order);
    // The day it is due again; for a word in box 1 to 4 only.
    std::int32_t dueDay() const;
    WordBox wordBox() const;
};

} // namespace quillabee::results
