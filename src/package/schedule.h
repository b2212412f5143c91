#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/result_row.h"

namespace quillabee::package {

// What the due rule needs to go on from one session to the next on a learning platform, where
// the page's own storage may be another browser's: the pupil's name and, for each word a final
// test has asked, its box and the day of its last final test. Kept in the platform's
// suspend_data, which holds 4,096 characters in SCORM 1.2 and 64,000 in 2004.
struct ScheduledWord {
    std::string word; // UTF-8, as the results rows keep it
    int box = 1;      // 1 to 5, as results::boxOf gives it
    long lastDay = 0; // results::dayNumber of its last final test
};

struct Schedule {
    std::string name;                 // the pupil's name, as typed (UTF-8)
    std::vector<ScheduledWord> words; // the oldest last test first
};

inline constexpr std::size_t kSuspendLimit1_2 = 4096;
inline constexpr std::size_t kSuspendLimit2004 = 64000;

// The schedule of the pupil `name` on `today` (YYYY-MM-DD) from results rows: every word of
// their final tests with its box by the due rule, ordered by its last final test.
Schedule scheduleOf(const std::vector<results::ResultRow>& rows, std::string_view name,
                    std::string_view today);

// Rows that give each word of `schedule` the same box and last day under the due rule (a miss
// for box 1, else a right answer on each of the box - 1 days up to its last), in its order, so
// that the due rule chooses from them as from the rows they were made of.
std::vector<results::ResultRow> rowsOfSchedule(const Schedule& schedule);

// The schedule as a text of at most `limit` characters (printable ASCII): "q1;NAME;" then one
// entry a word, separated by ',', each its box (1 to 5), its day in base 36 (four digits) and
// the word, percent-encoded. The oldest words are dropped until it fits; `dropped`, when
// given, is set to how many were.
std::string encodeSchedule(const Schedule& schedule, std::size_t limit, std::size_t* dropped = nullptr);

// A text encodeSchedule made; none for any other (an empty text is an empty schedule).
std::optional<Schedule> decodeSchedule(std::string_view text);

} // namespace quillabee::package
