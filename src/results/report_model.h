#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "results/result_row.h"

namespace quillabee::results {

// One test as the rows of a results file tell it.
struct TakenTest {
    std::string endedAt;
    long long utcSeconds = 0; // when it ended, for putting tests from several files in order
    std::string mode;
    int test = 0;
    std::string list;
    std::vector<ResultRow> rows; // in the file's order, place 1 to 10
    int score = 0;
};

// A word as one pupil was asked it, over every test.
struct WordRecord {
    std::string word;
    int asked = 0;
    int wrong = 0;
    std::map<std::string, int> misspellings; // what was typed instead, and how often
    std::vector<bool> history;               // right or wrong, oldest first
};

// One pupil's tests, in the order they ended, and the words asked.
struct PupilRecord {
    std::string name;              // as last typed
    std::vector<TakenTest> tests;  // oldest first
    std::vector<WordRecord> words; // the last test's words in its order, then the rest by name
    std::vector<ResultRow> rows;   // the pupil's own rows, for the words' boxes
};

// The pupils of the rows, told apart by pupilKey (pupil_name.h), in the order of their names.
// A test is the run of rows with the same time, name and test number whose places go up.
std::vector<PupilRecord> pupilsOf(const std::vector<ResultRow>& rows);

// The words missed at least once, most often missed first (then by name), at most `count`.
std::vector<WordRecord> mostMissed(const std::vector<WordRecord>& words, std::size_t count);

// The words of several pupils taken together.
std::vector<WordRecord> wordsOfAll(const std::vector<PupilRecord>& pupils);

// The date of a time a results file keeps: its first ten characters.
inline std::string_view dateOf(std::string_view endedAt) {
    return endedAt.substr(0, 10);
}

} // namespace quillabee::results
