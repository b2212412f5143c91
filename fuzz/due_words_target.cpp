#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fuzz/targets.h"
#include "results/calendar.h"
#include "results/due_words.h"

namespace quillabee::fuzz {

namespace {

// A few words and spellings of two names, so that rows meet the same word and pupil often.
const char* const kWords[] = {"cat",  "dog",  "sun", "tree", "fish", "milk",
                              "bird", "rain", "owl", "bee",  "Cat",  "sky"};
const char* const kNames[] = {"Ann", " ann\t", "ANN\xC2\xA0", "Ben", "Anna"};
const char* const kModes[] = {"final", "practice", "unseen"};
constexpr long kFirstDay = 20'000; // days of a few weeks from here

} // namespace

// Any bytes as results rows (dates, words, names, modes and answers) and a list of words: the due
// rule chooses ten different words of the list, asks them in the list's order, and puts each word
// in a box of its own rule whatever the rows.
void fuzzDueWords(Bytes data) {
    ByteReader reader(data);
    std::vector<std::string> bank;
    const std::size_t bankSize = 10 + reader.byte() % 3;
    for (std::size_t k = 0; k < bankSize; ++k) {
        bank.emplace_back(kWords[k]);
    }
    const long today = kFirstDay + reader.byte() % 40;
    std::vector<results::ResultRow> rows;
    while (!reader.empty() && rows.size() < 200) {
        const std::uint8_t what = reader.byte();
        const std::uint8_t which = reader.byte();
        results::ResultRow row;
        row.endedAt = results::timestampOf(kFirstDay + reader.byte() % 48, reader.word() % 86'400, 0);
        row.name = kNames[which % std::size(kNames)];
        row.mode = kModes[what % 4 == 3 ? 1 : what % 4 % 3];
        row.word = kWords[(which / 8) % std::size(kWords)];
        row.right = (what & 0x10) != 0;
        rows.push_back(row);
    }
    const std::string date = results::dateOfDay(today);

    const std::vector<int> chosen = results::chooseDueWords(bank, rows, "Ann", date);
    expect(chosen.size() == 10, "not ten words chosen");
    expect(std::set<int>(chosen.begin(), chosen.end()).size() == 10, "a word chosen twice");
    for (int place : chosen) {
        expect(place >= 0 && static_cast<std::size_t>(place) < bank.size(), "a place outside the list");
    }
    const std::vector<std::string> asked = results::dueWordsToAsk(bank, rows, "Ann", date);
    expect(asked.size() == 10, "not ten words asked");
    std::vector<int> sorted = chosen;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t k = 0; k < asked.size(); ++k) {
        expect(asked[k] == bank[static_cast<std::size_t>(sorted[k])], "not asked in the list's order");
    }

    // Days between a box's last test and its due date: boxes 1 to 4 come back after 0, 1, 3, 7.
    const long kWait[] = {0, 1, 3, 7};
    std::vector<results::ResultRow> untilToday;
    for (const results::ResultRow& row : rows) {
        if (row.endedAt.substr(0, 10) <= date) {
            untilToday.push_back(row);
        }
    }
    for (const std::string& word : bank) {
        const results::WordBox box = results::boxOf(rows, "Ann", word, date);
        expect(box.box >= 0 && box.box <= 5, "a box outside 0 to 5");
        expect((box.box == 0) == box.lastTested.empty(), "a tested word without a box, or the reverse");
        expect(box.lastTested.empty() || box.lastTested <= date, "tested after today");
        expect((box.box == 0 || box.box == 5) == box.dueOn.empty(), "a due date for a new or learned word");
        if (box.box >= 1 && box.box <= 4) {
            const std::optional<long> tested = results::dayNumber(box.lastTested);
            const std::optional<long> due = results::dayNumber(box.dueOn);
            expect(tested && due && *due - *tested == kWait[box.box - 1], "a due date off the box's wait");
        }
        const results::WordBox same = results::boxOf(untilToday,
                                                     "\xC2\xA0"
                                                     "ANN ",
                                                     word, date);
        expect(same.box == box.box && same.lastTested == box.lastTested && same.dueOn == box.dueOn,
               "rows after today, or the name's capitals and blanks, changed a box");
    }
}

} // namespace quillabee::fuzz
