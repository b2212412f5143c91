/*
 * Picks the words a pupil should be asked next. Each word of the bank gets a sort key from its box
 * state, the keys are sorted, and the first ten give the places. The overloads that take rows
 * first build a table and a pupil's record from them, then go the same way. dueWordsToAsk adds the
 * change from the game's code page to UTF-8 and puts the chosen words back in list order.
 */
#include "results/due_words.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

#include "results/calendar.h"
#include "text/cp437.h"

namespace quillabee::results {

namespace {

constexpr std::size_t kChosenCount = 10;

// A word's place in the order of taking: its group first, then what orders that group, then
// its place in the list.
enum Group { Missed, Due, New, NotYetDue, Learned };
using Key = std::tuple<int, long, long, int>;

// Keys compare from left to right and the smallest is taken first, so the order of the Group
// enumerators is the order of the groups. The place comes last and makes every key different, so
// the result does not depend on how the sort treats equals.
Key keyOf(const BoxState& box, int place, long today) {
    if (box.box == 0) {
        return {New, 0, 0, place};
    }
    if (box.box == 1) {
        // The most recently missed first.
        return {Missed, -box.lastMissed, 0, place};
    }
    if (box.box == kLearnedBox) {
        // Learned words come back the longest untested first, so that they take turns.
        return {Learned, box.lastTestedDay, 0, place};
    }
    // Only boxes 2 to 4 get this far. Box 3 tested on day 100 is due on day 103: on that day its
    // key is Due, 3, 100, and the day before it is NotYetDue, 103.
    if (box.dueDay() <= today) {
        return {Due, box.box, box.lastTestedDay, place};
    }
    return {NotYetDue, box.dueDay(), 0, place};
}

} // namespace

long todayNumber(std::string_view today) {
    std::optional<long> day = dayNumber(today);
    if (!day) {
        throw std::invalid_argument("not a date (YYYY-MM-DD): " + std::string(today));
    }
    return *day;
}

WordBox boxOf(const std::vector<ResultRow>& rows, std::string_view name, std::string_view word,
              std::string_view today) {
    const long day = todayNumber(today);
    ResultsTable table;
    table.add(rows);
    const PupilRecord pupil = pupilOf(table, name, day);
    const auto found = std::find_if(pupil.words.begin(), pupil.words.end(),
                                    [&](const WordRecord& record) { return record.word == word; });
    // A word with no record comes back as a default WordBox, which means new.
    return found == pupil.words.end() ? WordBox{} : found->box.wordBox();
}

std::vector<int> chooseDueWords(const std::vector<std::string>& bank, const PupilRecord& history,
                                long today) {
    std::unordered_map<std::string_view, const BoxState*> boxes;
    for (const WordRecord& word : history.words) {
        // The pointers lead into history, which must stay unchanged while the map is in use.
        boxes.emplace(word.word, &word.box);
    }
    const BoxState none;
    std::vector<Key> keys;
    for (int place = 0; place < static_cast<int>(bank.size()); ++place) {
        const auto found = boxes.find(bank[static_cast<std::size_t>(place)]);
        keys.push_back(keyOf(found == boxes.end() ? none : *found->second, place, today));
    }
    std::sort(keys.begin(), keys.end());
    std::vector<int> chosen;
    for (std::size_t k = 0; k < keys.size() && chosen.size() < kChosenCount; ++k) {
        chosen.push_back(std::get<3>(keys[k]));
    }
    return chosen;
}

std::vector<int> chooseDueWords(const std::vector<std::string>& bank, const std::vector<ResultRow>& rows,
                                std::string_view name, std::string_view today) {
    const long day = todayNumber(today);
    ResultsTable table;
    table.add(rows);
    return chooseDueWords(bank, pupilOf(table, name, day), day);
}

std::vector<std::string> dueWordsToAsk(const std::vector<std::string>& bank,
                                       const std::vector<ResultRow>& rows, const std::string& playerName,
                                       std::string_view today) {
    std::vector<std::string> words;
    for (const std::string& word : bank) {
        // The rows are in UTF-8, so words and name must be too for them to match. Converting one
        // for one keeps the places valid for the original bank.
        words.push_back(cp437::toUtf8(word));
    }
    std::vector<int> places = chooseDueWords(words, rows, cp437::toUtf8(playerName), today);
    std::sort(places.begin(), places.end());
    std::vector<std::string> asked;
    for (int place : places) {
        asked.push_back(bank[static_cast<std::size_t>(place)]);
    }
    return asked;
}

} // namespace quillabee::results
