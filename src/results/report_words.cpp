// The words of the report's tables: the most missed, the class's, and what was typed instead.

#include <algorithm>

#include "results/report_model.h"

namespace quillabee::results {

// Works on a copy, so the caller's order stays. A count above the number of missed words gives
// them all.
std::vector<WordRecord> mostMissed(const std::vector<WordRecord>& words, std::size_t count) {
    std::vector<WordRecord> missed;
    std::copy_if(words.begin(), words.end(), std::back_inserter(missed),
                 [](const WordRecord& word) { return word.wrong > 0; });
    // Each word stands once, so that the order is whole and the first `count` are enough.
    const auto shown = static_cast<std::ptrdiff_t>(std::min(count, missed.size()));
    // With cat missed twice, their five times and ate twice, a count of 2 gives their and ate.
    std::partial_sort(missed.begin(), missed.begin() + shown, missed.end(),
                      [](const WordRecord& a, const WordRecord& b) {
                          return a.wrong != b.wrong ? a.wrong > b.wrong : a.word < b.word;
                      });
    missed.resize(static_cast<std::size_t>(shown));
    return missed;
}

std::vector<WordRecord> wordsOfAll(const ResultsTable& table, const std::vector<PupilRecord>& pupils) {
    // Gives each text id its word's place in the result, -1 while it has none, so no search is
    // needed. The ids must come from this table.
    std::vector<std::int32_t> slot(table.textCount(), -1);
    std::vector<WordRecord> words;
    for (const PupilRecord& pupil : pupils) {
        for (const WordRecord& word : pupil.words) {
            std::int32_t& at = slot[word.id];
            if (at < 0) {
                at = static_cast<std::int32_t>(words.size());
                // The box and the last tries stay empty, as they belong to one pupil and cannot be
                // summed.
                words.push_back(WordRecord{.word = word.word, .id = word.id, .box = {}});
            }
            words[static_cast<std::size_t>(at)].asked += word.asked;
            words[static_cast<std::size_t>(at)].wrong += word.wrong;
        }
    }
    std::sort(words.begin(), words.end(),
              [](const WordRecord& a, const WordRecord& b) { return a.word < b.word; });
    return words;
}

// Adds to the counts already in typed, so several calls sum up as long as words stays the same in
// the same order.
void countMisspellings(const ResultsTable& table, const std::vector<TakenTest>& tests,
                       const std::vector<WordRecord>& words, std::vector<Misspellings>& typed) {
    typed.resize(words.size());
    for (const TakenTest& test : tests) {
        for (const TableRow& row : test.rows) {
            if (row.right) {
                continue;
            }
            const auto word = std::find_if(words.begin(), words.end(),
                                           [&](const WordRecord& record) { return record.id == row.word; });
            if (word != words.end()) {
                // The key is a view of the table's text, so the counts must not outlive the table.
                ++typed[static_cast<std::size_t>(word - words.begin())][table.text(row.typed)];
            }
        }
    }
}

} // namespace quillabee::results
