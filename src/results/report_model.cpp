/*
 * Turns the flat rows of the results files into pupils, their tests and their words. pupilsOf
 * splits the rows in one pass, sorts each pupil's tests by UTC time and only then gathers the
 * words, whose history and order depend on that sorting. mostMissed and wordsOfAll work on the
 * finished records and return copies, so the pupils stay as they were.
 */
#include "results/report_model.h"

#include <algorithm>

#include "results/calendar.h"
#include "results/pupil_name.h"

namespace quillabee::results {

namespace {

// Both places must hold digits; nothing is checked here.
int twoDigits(std::string_view text, std::size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// Seconds since 1970 in UTC of a time such as 2026-12-24T10:50:58+01:00 (or ...Z).
long long utcSecondsOf(std::string_view endedAt) {
    const long long day = dayNumber(endedAt.substr(0, 10)).value_or(0);
    long long seconds =
        day * 86400 + twoDigits(endedAt, 11) * 3600 + twoDigits(endedAt, 14) * 60 + twoDigits(endedAt, 17);
    // 25 characters mean an offset such as +01:00, 20 mean Z. A clock east of Greenwich is ahead,
    // so + is taken off: 10:50:58+01:00 is 09:50:58 in UTC.
    if (endedAt.size() == 25) {
        const long long offset = twoDigits(endedAt, 20) * 3600 + twoDigits(endedAt, 23) * 60;
        seconds += endedAt[19] == '-' ? offset : -offset;
    }
    return seconds;
}

bool continues(const TakenTest& test, const ResultRow& row) {
    const ResultRow& last = test.rows.back();
    // The place must go up, so a place 1 after a place 10 starts a new test even when all else is
    // equal.
    return row.endedAt == last.endedAt && row.name == last.name && row.test == last.test &&
           row.mode == last.mode && row.place > last.place;
}

std::vector<WordRecord> wordsOf(const std::vector<TakenTest>& tests) {
    std::map<std::string, WordRecord> byWord;
    for (const TakenTest& test : tests) {
        for (const ResultRow& row : test.rows) {
            // A word asked for the first time gets an empty record here.
            WordRecord& record = byWord[row.word];
            record.word = row.word;
            ++record.asked;
            record.history.push_back(row.right);
            if (!row.right) {
                ++record.wrong;
                ++record.misspellings[row.typed];
            }
        }
    }
    std::vector<WordRecord> words;
    if (!tests.empty()) {
        for (const ResultRow& row : tests.back().rows) {
            if (auto found = byWord.find(row.word); found != byWord.end()) {
                words.push_back(std::move(found->second));
                // Erasing the record keeps a word that the last test asked twice from being added
                // again, already moved from; what is left over follows in the map's order.
                byWord.erase(found);
            }
        }
    }
    for (auto& [word, record] : byWord) {
        words.push_back(std::move(record));
    }
    return words;
}

} // namespace

std::vector<PupilRecord> pupilsOf(const std::vector<ResultRow>& rows) {
    std::map<std::string, PupilRecord> byKey;
    // The test being filled belongs to this pupil. The pointer holds because a std::map does not
    // move its elements when others are added.
    PupilRecord* current = nullptr;
    for (const ResultRow& row : rows) {
        PupilRecord& pupil = byKey[pupilKey(row.name)];
        // Overwritten by each row, so after "ann" and then "Ann" the name is "Ann".
        pupil.name = withoutBlanks(row.name);
        pupil.rows.push_back(row);
        // A row of another pupil in between also ends a test, even if the next row would have
        // continued it.
        if (&pupil != current || pupil.tests.empty() || !continues(pupil.tests.back(), row)) {
            pupil.tests.push_back(TakenTest{.endedAt = row.endedAt,
                                            .utcSeconds = utcSecondsOf(row.endedAt),
                                            .mode = row.mode,
                                            .test = row.test,
                                            .list = row.list,
                                            .rows = {},
                                            .score = 0});
        }
        current = &pupil;
        pupil.tests.back().rows.push_back(row);
        pupil.tests.back().score += row.right ? 1 : 0;
    }
    std::vector<PupilRecord> pupils;
    for (auto& [key, pupil] : byKey) {
        // Compared in UTC, because texts with different offsets do not sort by time: 10:30+01:00
        // is earlier than 10:00Z. Tests of the same second stay in the order read.
        std::stable_sort(pupil.tests.begin(), pupil.tests.end(),
                         [](const TakenTest& a, const TakenTest& b) { return a.utcSeconds < b.utcSeconds; });
        pupil.words = wordsOf(pupil.tests);
        pupils.push_back(std::move(pupil));
    }
    return pupils;
}

std::vector<WordRecord> mostMissed(const std::vector<WordRecord>& words, std::size_t count) {
    std::vector<WordRecord> missed;
    std::copy_if(words.begin(), words.end(), std::back_inserter(missed),
                 [](const WordRecord& word) { return word.wrong > 0; });
    std::stable_sort(missed.begin(), missed.end(), [](const WordRecord& a, const WordRecord& b) {
        // Ties go by the word, so the cut below does not depend on the order given.
        return a.wrong != b.wrong ? a.wrong > b.wrong : a.word < b.word;
    });
    if (missed.size() > count) {
        missed.resize(count);
    }
    return missed;
}

std::vector<WordRecord> wordsOfAll(const std::vector<PupilRecord>& pupils) {
    std::map<std::string, WordRecord> byWord;
    for (const PupilRecord& pupil : pupils) {
        for (const WordRecord& word : pupil.words) {
            WordRecord& all = byWord[word.word];
            all.word = word.word;
            all.asked += word.asked;
            all.wrong += word.wrong;
            // The counts and misspellings are added up, but history stays empty in these records.
            for (const auto& [typed, times] : word.misspellings) {
                all.misspellings[typed] += times;
            }
        }
    }
    std::vector<WordRecord> words;
    for (auto& [word, record] : byWord) {
        words.push_back(std::move(record));
    }
    return words;
}

} // namespace quillabee::results
