#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "results/box_rule.h"
#include "results/results_table.h"

namespace quillabee::results {

// One test as the rows of a results file tell it. Its texts are the table's.
struct TakenTest {
    std::string_view endedAt;
    long long utcSeconds = 0; // when it ended, for putting tests from several files in order
    std::string_view mode;
    int test = 0;
    std::string_view list;
    std::span<const TableRow> rows; // in the file's order, place 1 to 10
    int score = 0;
};

// A word as one pupil was asked it, over every test, and its box on the day the history is for.
struct WordRecord {
    std::string_view word;
    TextId id = 0;
    int asked = 0;
    int wrong = 0;
    std::uint32_t lastTries = 0; // right (1) or wrong (0), the latest in the lowest bit
    BoxState box;                // from the final tests up to that day
};

// One pupil's history: the tests in the order they ended, and the words asked.
struct PupilRecord {
    std::string_view name;         // as last typed, without the blanks at either end
    std::vector<TakenTest> tests;  // by the instant they ended; rows of one instant in the file's order
    std::vector<WordRecord> words; // the last test's words in its order, then the rest by name
    std::string_view firstDate;    // the earliest and the latest date a test ended on, as written
    std::string_view lastDate;
};

// The pupils of the table, told apart by pupilKey (pupil_name.h), in the order of their keys,
// their words' boxes as of the day number `today`. A test is the run of rows with the same
// time, name and test number whose places go up.
std::vector<PupilRecord> pupilsOf(const ResultsTable& table, long today);
// The history of the one pupil `name` (none of its tests when it has none).
PupilRecord pupilOf(const ResultsTable& table, std::string_view name, long today);

// The words missed at least once, most often missed first (then by name), at most `count`.
std::vector<WordRecord> mostMissed(const std::vector<WordRecord>& words, std::size_t count);

// The words of several pupils taken together (asked and wrong), by name.
std::vector<WordRecord> wordsOfAll(const ResultsTable& table, const std::vector<PupilRecord>& pupils);

// What was typed instead of each of a few `words` in `tests`, added to `typed` (one map a word).
using Misspellings = std::map<std::string_view, int>;
void countMisspellings(const ResultsTable& table, const std::vector<TakenTest>& tests,
                       const std::vector<WordRecord>& words, std::vector<Misspellings>& typed);

// The date of a time a results file keeps: its first ten characters.
inline std::string_view dateOf(std::string_view endedAt) {
    return endedAt.substr(0, 10);
}

} // namespace quillabee::results
