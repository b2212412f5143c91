/*
 * Flattens a finished test into one self-contained row for each word, in list order, repeating the
 * facts of the whole test in every row.
 */
#include "game/test_rows.h"

#include "text/cp437.h"

namespace quillabee {

// Call it after scoreAnswers: the rows copy the stored flags and do not compare the spellings
// again, so stale flags would give wrong rows.
std::vector<results::ResultRow> rowsOfTest(const GameState& state, int test, const std::string& endedAt,
                                           const std::string& list) {
    const std::string mode = state.testMode == TestMode::Final      ? "final"
                             : state.testMode == TestMode::Practice ? "practice"
                                                                    : "unseen";
    std::vector<results::ResultRow> rows;
    for (std::size_t k = 0; k < state.words.size(); ++k) {
        // Places count from 1 while k counts from 0, so the word at k = 6 gets place 7.
        rows.push_back(results::ResultRow{.endedAt = endedAt,
                                          .name = cp437::toUtf8(state.playerName),
                                          .mode = mode,
                                          .test = test,
                                          .place = static_cast<int>(k) + 1,
                                          .word = cp437::toUtf8(state.words[k]),
                                          .typed = cp437::toUtf8(state.answers[k]),
                                          .right = state.correct[k] != 0,
                                          .list = list,
                                          .capitalsFree = state.capitals == Capitals::Ignored});
    }
    return rows;
}

} // namespace quillabee
