/*
 * Carries a pupil's word schedule from results rows to a short printable text and back. scheduleOf
 * finds each word's last final answer and asks results::boxOf and results::dayNumber for its box
 * and day; encodeSchedule writes these within a limit, decodeSchedule reads them again, and
 * rowsOfSchedule turns them into rows. The words' order, oldest last test first, matters to all of
 * them: encodeSchedule drops words from the front, and the rows come out in the same order.
 */
#include "package/schedule.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "package/package.h"
#include "results/calendar.h"
#include "results/due_words.h"
#include "results/pupil_name.h"

namespace quillabee::package {

namespace {

constexpr std::string_view kTag = "q1;";
constexpr int kDayDigits = 4;
constexpr long kLastDay = 36L * 36 * 36 * 36 - 1; // 4 base-36 digits: the year 6570

// Percent-encoding of all but letters, digits and - _ . ' ! ~ * ( ): the separators ; , and
// % never stand unencoded in a name or a word.
std::string encoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            std::string_view("-_.'!~*() ").find(c) != std::string_view::npos) {
            out += c;
        } else {
            // Works byte by byte: a comma becomes %2C, and é, two bytes in UTF-8, becomes %C3%A9.
            // A blank stays as it is.
            out += '%';
            out += kHex[byte >> 4U];
            out += kHex[byte & 0xFU];
        }
    }
    return out;
}

// Fills the digits from the right, so small numbers keep leading zeros: 20000 gives k, f, f, 0 and
// reads 0ffk. `value` must lie in 0 to kLastDay: a negative one would give a negative index, a
// larger one would lose its top digits.
std::string base36(long value) {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string out(kDayDigits, '0');
    for (int i = kDayDigits - 1; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = kDigits[value % 36];
        value /= 36;
    }
    return out;
}

// Takes lower case digits alone, as base36 writes them. It does not check for overflow:
// decodeSchedule passes it just kDayDigits characters.
std::optional<long> fromBase36(std::string_view digits) {
    long value = 0;
    for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'z') {
            digit = c - 'a' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 36 + digit;
    }
    return value;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(separator, from);
        // Empty parts are kept: a,,b gives three parts, and an empty text gives one.
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) {
            return parts;
        }
        from = at + 1;
    }
}

} // namespace

Schedule scheduleOf(const std::vector<results::ResultRow>& rows, std::string_view name,
                    std::string_view today) {
    Schedule schedule{std::string(results::withoutBlanks(name)), {}};
    const std::string pupil = results::pupilKey(name);
    // Each word's last final answer: its place among the rows orders words tested on one day.
    std::map<std::string, std::size_t> lastAnswer;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].mode == "final" && results::pupilKey(rows[i].name) == pupil) {
            lastAnswer[rows[i].word] = i;
        }
    }
    std::vector<std::tuple<long, std::size_t, ScheduledWord>> found;
    for (const auto& [word, at] : lastAnswer) {
        const results::WordBox box = results::boxOf(rows, name, word, today);
        const std::optional<long> day = results::dayNumber(box.lastTested);
        if (box.box == 0 || !day || *day < 0 || *day > kLastDay) {
            continue; // tested only after today, or on a day the form cannot keep
        }
        found.emplace_back(*day, at, ScheduledWord{word, box.box, *day});
    }
    // The map gave the words in its own key order. Here the day decides, then the row index: on
    // one day, cat last answered in row 7 goes before ant in row 9. No two words share a row, so
    // there are no ties.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    for (auto& entry : found) {
        schedule.words.push_back(std::move(std::get<2>(entry)));
    }
    return schedule;
}

std::vector<results::ResultRow> rowsOfSchedule(const Schedule& schedule) {
    std::vector<results::ResultRow> rows;
    for (const ScheduledWord& word : schedule.words) {
        // Box 4 on day 100 makes right answers on days 98, 99 and 100; box 2 makes one on day 100;
        // box 1 makes one miss. Counting k down puts the oldest first.
        const int answers = word.box == 1 ? 1 : word.box - 1;
        for (int k = answers - 1; k >= 0; --k) {
            results::ResultRow row;
            row.endedAt = results::timestampOf(word.lastDay - k, 0, 0);
            row.name = schedule.name;
            row.mode = "final";
            row.test = 1;
            row.place = 1;
            row.word = word.word;
            row.typed = word.box == 1 ? "" : word.word;
            row.right = word.box != 1;
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::string encodeSchedule(const Schedule& schedule, std::size_t limit, std::size_t* dropped) {
    const std::string head = std::string(kTag) + encoded(schedule.name) + ";";
    std::vector<std::string> entries;
    entries.reserve(schedule.words.size());
    for (const ScheduledWord& word : schedule.words) {
        entries.push_back(std::to_string(std::clamp(word.box, 1, 5)) +
                          base36(std::clamp(word.lastDay, 0L, kLastDay)) + encoded(word.word));
    }
    // The newest words are kept: from the last one back, as many as fit.
    std::size_t size = head.size();
    std::size_t first = entries.size();
    // The 1 is the comma before an entry that is already taken. With a head of 7, entries of 8 and
    // a limit of 24, two fit: 7 + 8 + 9 = 24.
    while (first > 0 && size + entries[first - 1].size() + (first == entries.size() ? 0 : 1) <= limit) {
        size += entries[first - 1].size() + (first == entries.size() ? 0 : 1);
        --first;
    }
    if (dropped != nullptr) {
        *dropped = first;
    }
    // In this case the loop above took no entry, so `dropped` already counts all the words.
    if (head.size() > limit) {
        return ""; // not even the name fits: nothing is kept
    }
    std::string text = head;
    for (std::size_t i = first; i < entries.size(); ++i) {
        text += (i == first ? "" : ",") + entries[i];
    }
    return text;
}

std::optional<Schedule> decodeSchedule(std::string_view text) {
    if (text.empty()) {
        return Schedule{};
    }
    if (!text.starts_with(kTag)) {
        return std::nullopt;
    }
    text.remove_prefix(kTag.size());
    const std::size_t nameEnd = text.find(';');
    if (nameEnd == std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<std::string> name = percentDecoded(text.substr(0, nameEnd));
    if (!name) {
        return std::nullopt;
    }
    Schedule schedule{std::move(*name), {}};
    text.remove_prefix(nameEnd + 1);
    if (text.empty()) {
        return schedule;
    }
    for (std::string_view entry : split(text, ',')) {
        // An entry has at least six characters: the box, four digits and one of the word. A
        // trailing comma gives an empty entry, and one bad entry refuses the whole text.
        if (entry.size() < 2 + kDayDigits || entry[0] < '1' || entry[0] > '5') {
            return std::nullopt;
        }
        const std::optional<long> day = fromBase36(entry.substr(1, kDayDigits));
        std::optional<std::string> word = percentDecoded(entry.substr(1 + kDayDigits));
        if (!day || !word) {
            return std::nullopt;
        }
        schedule.words.push_back(ScheduledWord{std::move(*word), entry[0] - '0', *day});
    }
    return schedule;
}

} // namespace quillabee::package
