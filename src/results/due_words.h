#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "results/box_rule.h"
#include "results/report_model.h"
#include "results/result_row.h"

namespace quillabee::results {

// The day number of `today` (YYYY-MM-DD). Throws std::invalid_argument for one that is not a date.
long todayNumber(std::string_view today);

// The box of `word` for the pupil `name` (matched ignoring case and blanks at either end) on
// the date `today` (YYYY-MM-DD), from the rows of the results. Only final tests move a word:
// a miss puts it in box 1, a right answer up one box (a new word to box 2), at most one box a
// day. The answers count in the order of the instants they were given; a day is the date as
// written. Rows dated after `today` do not count. Throws std::invalid_argument for a `today`
// that is not a date.
WordBox boxOf(const std::vector<ResultRow>& rows, std::string_view name, std::string_view word,
              std::string_view today);

// The places (0-based, in `bank`) of the ten words due for the pupil of `history` (pupilOf, for
// the day `today`), in the order they are taken: box 1, the most recently missed first; the
// due words, lowest box first and the longest untested first; new words; the nearest to due;
// learned words, the longest untested first. Ties go by list order. `bank` holds at least ten words.
std::vector<int> chooseDueWords(const std::vector<std::string>& bank, const PupilRecord& history, long today);
// The same from the rows of the results.
std::vector<int> chooseDueWords(const std::vector<std::string>& bank, const std::vector<ResultRow>& rows,
                                std::string_view name, std::string_view today);

// The ten words the game asks `playerName` on `today`: those chooseDueWords takes, asked in
// the order they stand in `bank`, so that the review reads like the list. The bank and the
// name are the game's texts, in the code page; the rows' texts are UTF-8.
std::vector<std::string> dueWordsToAsk(const std::vector<std::string>& bank,
                                       const std::vector<ResultRow>& rows, const std::string& playerName,
                                       std::string_view today);

} // namespace quillabee::results
