#pragma once

#include <string>

namespace quillabee::results {

// One word of one finished test, as the results file keeps it: one CSV row. Texts are UTF-8.
struct ResultRow {
    std::string endedAt;       // when the test ended, ISO 8601 with the UTC offset: 2026-12-24T10:50:58+00:00
    std::string name;          // the pupil's name as typed
    std::string mode;          // "final", "practice", or "unseen" (the first menu's 0: no word shown)
    int test = 0;              // which test of the run it was: 1, 2, ... for the retests
    int place = 0;             // the word's place in the test, 1 to 10
    std::string word;          // the word asked
    std::string typed;         // what the pupil typed
    bool right = false;        // the answer was judged right
    std::string list;          // the word list file's name without its folder; empty without one
    bool capitalsFree = false; // judged without regard to capitals (else exactly, capitals counting)
};

} // namespace quillabee::results
