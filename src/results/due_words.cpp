#include "results/due_words.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "results/calendar.h"
#include "results/pupil_name.h"
#include "text/cp437.h"

namespace quillabee::results {

namespace {

constexpr std::size_t kChosenCount = 10;
constexpr int kLearnedBox = 5;
// The days after its last final test that a word in box 1, 2, 3 or 4 comes back.
constexpr std::array<int, 4> kDaysUntilDue = {0, 1, 3, 7};

// The day of a time such as endedAt holds: its date, the local one of its offset.
std::optional<long> dayOf(std::string_view endedAt) {
    return dayNumber(endedAt.substr(0, 10));
}

long todayOf(std::string_view today) {
    std::optional<long> day = dayNumber(today);
    if (!day) {
        throw std::invalid_argument("not a date (YYYY-MM-DD): " + std::string(today));
    }
    return *day;
}

// A pupil's final test answers up to and including today, each with its day, in the order
// they were given (the file's order within a day).
struct Answer {
    long day = 0;
    std::size_t order = 0;
    const ResultRow* row = nullptr;
};

std::vector<Answer> finalAnswersOf(const std::vector<ResultRow>& rows, std::string_view name, long today) {
    const std::string pupil = pupilKey(name);
    std::vector<Answer> answers;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ResultRow& row = rows[i];
        if (row.mode != "final" || pupilKey(row.name) != pupil) {
            continue;
        }
        const std::optional<long> day = dayOf(row.endedAt);
        if (day && *day <= today) {
            answers.push_back(Answer{*day, i, &row});
        }
    }
    // Files joined from two devices need not run in date order.
    std::stable_sort(answers.begin(), answers.end(),
                     [](const Answer& a, const Answer& b) { return a.day < b.day; });
    return answers;
}

// A word's box and what the choice of ten orders by.
struct History {
    WordBox box;
    long lastTestedDay = 0;
    std::optional<std::tuple<long, std::size_t>> lastMissed; // day and order
};

History historyOf(const std::vector<Answer>& answers, std::string_view word) {
    History history;
    int& box = history.box.box;
    std::optional<long> lastRaisedDay;
    for (const Answer& answer : answers) {
        if (answer.row->word != word) {
            continue;
        }
        if (!answer.row->right) {
            box = 1;
            history.lastMissed = std::tuple(answer.day, answer.order);
        } else if (lastRaisedDay != answer.day) {
            box = box == 0 ? 2 : std::min(box + 1, kLearnedBox);
            lastRaisedDay = answer.day;
        }
        history.lastTestedDay = answer.day;
    }
    if (box != 0) {
        history.box.lastTested = dateOfDay(history.lastTestedDay);
        if (box < kLearnedBox) {
            history.box.dueOn = dateOfDay(history.lastTestedDay + kDaysUntilDue[box - 1]);
        }
    }
    return history;
}

} // namespace

WordBox boxOf(const std::vector<ResultRow>& rows, std::string_view name, std::string_view word,
              std::string_view today) {
    return historyOf(finalAnswersOf(rows, name, todayOf(today)), word).box;
}

std::vector<int> chooseDueWords(const std::vector<std::string>& bank, const std::vector<ResultRow>& rows,
                                std::string_view name, std::string_view today) {
    const long day = todayOf(today);
    // Each word's answers apart, so that a long list and years of results stay quick.
    std::map<std::string_view, std::vector<Answer>> answersOf;
    for (const Answer& answer : finalAnswersOf(rows, name, day)) {
        answersOf[answer.row->word].push_back(answer);
    }
    const std::vector<Answer> none;
    // Each word's place in the order of taking: its group first, then what orders that group,
    // then its place in the list.
    enum Group { Missed, Due, New, NotYetDue, Learned };
    using Key = std::tuple<int, long, long, int>;
    std::vector<Key> keys;
    for (int place = 0; place < static_cast<int>(bank.size()); ++place) {
        const std::string& word = bank[static_cast<std::size_t>(place)];
        const auto answers = answersOf.find(word);
        const History history = historyOf(answers == answersOf.end() ? none : answers->second, word);
        const int box = history.box.box;
        const long dueDay =
            box >= 1 && box < kLearnedBox ? history.lastTestedDay + kDaysUntilDue[box - 1] : 0;
        if (box == 1) {
            // The most recently missed first.
            const auto [missedDay, order] = history.lastMissed.value_or(std::tuple(0L, std::size_t{0}));
            keys.emplace_back(Missed, -missedDay, -static_cast<long>(order), place);
        } else if (box == 0) {
            keys.emplace_back(New, 0, 0, place);
        } else if (box == kLearnedBox) {
            // Learned words come back the longest untested first, so that they take turns.
            keys.emplace_back(Learned, history.lastTestedDay, 0, place);
        } else if (dueDay <= day) {
            keys.emplace_back(Due, box, history.lastTestedDay, place);
        } else {
            keys.emplace_back(NotYetDue, dueDay, 0, place);
        }
    }
    std::sort(keys.begin(), keys.end());
    std::vector<int> chosen;
    for (std::size_t k = 0; k < keys.size() && chosen.size() < kChosenCount; ++k) {
        chosen.push_back(std::get<3>(keys[k]));
    }
    return chosen;
}

std::vector<std::string> dueWordsToAsk(const std::vector<std::string>& bank,
                                       const std::vector<ResultRow>& rows, const std::string& playerName,
                                       std::string_view today) {
    std::vector<std::string> words;
    for (const std::string& word : bank) {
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
