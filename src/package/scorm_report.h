#pragma once

#include <string>
#include <utility>
#include <vector>

#include "results/result_row.h"

namespace quillabee::package {

// The platform a pupil's page reports to: a SCORM 1.2 or 2004 run-time, or Kolibri, whose
// bridge stands in for SCORM 1.2 and counts a completed status as the learner's progress.
enum class Platform { Scorm1_2, Scorm2004, Kolibri };

inline constexpr int kDefaultPassMark = 80;

// What a platform already holds of this learner's earlier sessions.
struct Reported {
    bool finalTest = false; // its status already tells a final test's result
    int interactions = 0;   // cmi.interactions._count
};

// The data model values, in the order they are set, that report one finished test (its rows,
// one a word): the score (0 to 100, rounded) and status of a final test, judged by `passMark`
// (0 to 100: passed at or above it); a practice test sets the status "incomplete" (in 2004 the
// progress measure, its words right in a fraction) only while no final test has been reported;
// then one interaction a word, `test2_word3`, with the answer, the word as the correct pattern,
// right or wrong and the test's end. Kolibri's stand-in takes "completed" for a final test.
std::vector<std::pair<std::string, std::string>> testValues(Platform platform,
                                                            const std::vector<results::ResultRow>& rows,
                                                            const Reported& before, int passMark);

// The values set on leaving: the session's time, and exit "suspend" so that the platform keeps
// the data for the next session.
std::vector<std::pair<std::string, std::string>> leavingValues(Platform platform, double seconds);

// The values as a JSON array of [name, value] pairs, for the page to set.
std::string valuesJson(const std::vector<std::pair<std::string, std::string>>& values);

// The name of the data model's suspend data, and how many characters it holds.
std::size_t suspendLimit(Platform platform);

} // namespace quillabee::package
