#include "results/report_model.h"

#include <algorithm>
#include <unordered_map>

#include "results/pupil_name.h"

namespace quillabee::results {

namespace {

bool continues(const TakenTest& test, const TableRow& row) {
    const TableRow& last = test.rows.back();
    return row.endedAt == last.endedAt && row.name == last.name && row.test == last.test &&
           row.mode == last.mode && row.place > last.place;
}

TakenTest testFrom(const ResultsTable& table, const TableRow& row) {
    return TakenTest{.endedAt = table.text(row.endedAt),
                     .utcSeconds = row.instant,
                     .mode = modeName(row.mode),
                     .test = row.test,
                     .list = table.text(row.list),
                     .rows = std::span<const TableRow>(&row, std::size_t{0}),
                     .score = 0};
}

// The tests of each pupil in the file's order, by key; of the pupil `only` alone when given.
std::map<std::string, PupilRecord> testsOf(const ResultsTable& table, const std::string* only) {
    std::map<std::string, PupilRecord> byKey;
    std::unordered_map<TextId, PupilRecord*> byName; // none for a pupil not wanted
    const PupilRecord* current = nullptr;
    for (const TableRow& row : table.rows()) {
        auto [found, isNew] = byName.try_emplace(row.name, nullptr);
        if (isNew) {
            std::string key = pupilKey(table.text(row.name));
            found->second = only == nullptr || key == *only ? &byKey[key] : nullptr;
        }
        PupilRecord* pupil = found->second;
        if (pupil == nullptr) {
            current = nullptr;
            continue;
        }
        pupil->name = withoutBlanks(table.text(row.name));
        if (pupil != current || pupil->tests.empty() || !continues(pupil->tests.back(), row)) {
            pupil->tests.push_back(testFrom(table, row));
        }
        TakenTest& test = pupil->tests.back();
        test.rows = std::span<const TableRow>(test.rows.data(), test.rows.size() + 1);
        test.score += row.right ? 1 : 0;
        current = pupil;
    }
    return byKey;
}

// Each word's record, in the order first asked; `slot` (-1 for every text) gives a word's place.
std::vector<WordRecord> recordsOf(const ResultsTable& table, const std::vector<TakenTest>& tests, long today,
                                  std::vector<std::int32_t>& slot) {
    std::vector<WordRecord> words;
    std::size_t rows = 0;
    for (const TakenTest& test : tests) {
        rows += test.rows.size();
    }
    // As many as it may need at once: what it does not take is never touched.
    words.reserve(rows);
    std::int32_t order = 0;
    for (const TakenTest& test : tests) {
        for (const TableRow& row : test.rows) {
            std::int32_t& at = slot[row.word];
            if (at < 0) {
                at = static_cast<std::int32_t>(words.size());
                words.push_back(WordRecord{.word = table.text(row.word), .id = row.word, .box = {}});
            }
            WordRecord& word = words[static_cast<std::size_t>(at)];
            ++word.asked;
            word.wrong += row.right ? 0 : 1;
            word.lastTries = word.lastTries << 1 | (row.right ? 1U : 0U);
            // Only final tests move a word between boxes; rows after today do not count yet.
            if (row.mode == TestMode::Final && row.day <= today) {
                word.box.answer(row.right, row.day, order++);
            }
        }
    }
    return words;
}

// The last test's words in its order, then the rest by name; every slot back to -1.
void putInReportOrder(std::vector<WordRecord>& words, const std::vector<TakenTest>& tests,
                      std::vector<std::int32_t>& slot) {
    std::vector<WordRecord> first;
    if (!tests.empty()) {
        for (const TableRow& row : tests.back().rows) {
            std::int32_t& at = slot[row.word];
            if (at >= 0) {
                first.push_back(words[static_cast<std::size_t>(at)]);
                at = -1;
            }
        }
    }
    // What is left of the last test's words (a word asked twice in it stands once).
    std::erase_if(words, [&](const WordRecord& word) { return slot[word.id] < 0; });
    for (const WordRecord& word : words) {
        slot[word.id] = -1;
    }
    std::sort(words.begin(), words.end(),
              [](const WordRecord& a, const WordRecord& b) { return a.word < b.word; });
    words.insert(words.begin(), first.begin(), first.end());
}

void completeHistory(const ResultsTable& table, PupilRecord& pupil, long today,
                     std::vector<std::int32_t>& slot) {
    std::stable_sort(pupil.tests.begin(), pupil.tests.end(),
                     [](const TakenTest& a, const TakenTest& b) { return a.utcSeconds < b.utcSeconds; });
    pupil.words = recordsOf(table, pupil.tests, today, slot);
    putInReportOrder(pupil.words, pupil.tests, slot);
    for (const TakenTest& test : pupil.tests) {
        const std::string_view date = dateOf(test.endedAt);
        pupil.firstDate = pupil.firstDate.empty() ? date : std::min(pupil.firstDate, date);
        pupil.lastDate = std::max(pupil.lastDate, date);
    }
}

} // namespace

std::vector<PupilRecord> pupilsOf(const ResultsTable& table, long today) {
    std::vector<std::int32_t> slot(table.textCount(), -1);
    std::vector<PupilRecord> pupils;
    for (auto& [key, pupil] : testsOf(table, nullptr)) {
        completeHistory(table, pupil, today, slot);
        pupils.push_back(std::move(pupil));
    }
    return pupils;
}

PupilRecord pupilOf(const ResultsTable& table, std::string_view name, long today) {
    const std::string key = pupilKey(name);
    std::map<std::string, PupilRecord> found = testsOf(table, &key);
    PupilRecord pupil = found.empty() ? PupilRecord{} : std::move(found.begin()->second);
    std::vector<std::int32_t> slot(table.textCount(), -1);
    completeHistory(table, pupil, today, slot);
    return pupil;
}

} // namespace quillabee::results
