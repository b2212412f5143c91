#include "results/due_words.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "services/cp437.h"

namespace quillabee::results {

namespace {

constexpr std::size_t kChosenCount = 10;
constexpr int kLearnedBox = 5;
// The days after its last final test that a word in box 1, 2, 3 or 4 comes back.
constexpr std::array<int, 4> kDaysUntilDue = {0, 1, 3, 7};

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
long daysFromCivil(long year, unsigned month, unsigned day) {
    year -= month <= 2 ? 1 : 0;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long>(dayOfEra) - 719468;
}

std::string civilFromDays(long days) {
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const unsigned month = shifted < 10 ? shifted + 3 : shifted - 9;
    const long year = static_cast<long>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
    char text[48];
    std::snprintf(text, sizeof text, "%04ld-%02u-%02u", year, month, day);
    return text;
}

bool isLeapYear(long year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The day number of a text that begins with YYYY-MM-DD (a date, or a time such as endedAt
// holds, whose date is the local one of its offset); nothing when it does not.
std::optional<long> dayOf(std::string_view text) {
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    auto number = [&](std::size_t from, std::size_t length) -> std::optional<unsigned> {
        unsigned value = 0;
        for (char c : text.substr(from, length)) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        return value;
    };
    const std::optional<unsigned> year = number(0, 4);
    const std::optional<unsigned> month = number(5, 2);
    const std::optional<unsigned> day = number(8, 2);
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1) {
        return std::nullopt;
    }
    constexpr std::array<unsigned, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const unsigned monthDays = kMonthDays[*month - 1] + (*month == 2 && isLeapYear(*year) ? 1 : 0);
    if (*day > monthDays) {
        return std::nullopt;
    }
    return daysFromCivil(*year, *month, *day);
}

long todayOf(std::string_view today) {
    std::optional<long> day = today.size() == 10 ? dayOf(today) : std::nullopt;
    if (!day) {
        throw std::invalid_argument("not a date (YYYY-MM-DD): " + std::string(today));
    }
    return *day;
}

std::string_view withoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Folds A-Z and the Latin-1 capitals (U+00C0 to U+00DE but the multiplication sign) of UTF-8
// text to small letters: the capitals a name typed in Quillabee can hold.
std::string foldedCase(std::string_view text) {
    std::string folded(text);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto byte = static_cast<unsigned char>(folded[i]);
        if (byte >= 'A' && byte <= 'Z') {
            folded[i] = static_cast<char>(byte + ('a' - 'A'));
        } else if (byte == 0xC3 && i + 1 < folded.size()) {
            const auto next = static_cast<unsigned char>(folded[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) {
                folded[i + 1] = static_cast<char>(next + 0x20);
            }
            ++i;
        }
    }
    return folded;
}

// A pupil's final test answers up to and including today, each with its day, in the order
// they were given (the file's order within a day).
struct Answer {
    long day = 0;
    std::size_t order = 0;
    const ResultRow* row = nullptr;
};

std::vector<Answer> finalAnswersOf(const std::vector<ResultRow>& rows, std::string_view name, long today) {
    const std::string pupil = foldedCase(withoutBlanks(name));
    std::vector<Answer> answers;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ResultRow& row = rows[i];
        if (row.mode != "final" || foldedCase(withoutBlanks(row.name)) != pupil) {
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
        history.box.lastTested = civilFromDays(history.lastTestedDay);
        if (box < kLearnedBox) {
            history.box.dueOn = civilFromDays(history.lastTestedDay + kDaysUntilDue[box - 1]);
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
    const std::vector<Answer> answers = finalAnswersOf(rows, name, day);
    // Each word's place in the order of taking: its group first, then what orders that group,
    // then its place in the list.
    enum Group { Missed, Due, New, NotYetDue, Learned };
    using Key = std::tuple<int, long, long, int>;
    std::vector<Key> keys;
    for (int place = 0; place < static_cast<int>(bank.size()); ++place) {
        const History history = historyOf(answers, bank[static_cast<std::size_t>(place)]);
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

std::vector<Text> dueWordsToAsk(const std::vector<Text>& bank, const std::vector<ResultRow>& rows,
                                const Text& playerName, std::string_view today) {
    std::vector<std::string> words;
    for (const Text& word : bank) {
        words.push_back(cp437::toUtf8(word));
    }
    std::vector<int> places = chooseDueWords(words, rows, cp437::toUtf8(playerName), today);
    std::ranges::sort(places);
    std::vector<Text> asked;
    for (int place : places) {
        asked.push_back(bank[static_cast<std::size_t>(place)]);
    }
    return asked;
}

} // namespace quillabee::results
