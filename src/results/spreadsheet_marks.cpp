#include "results/spreadsheet_marks.h"

#include <algorithm>
#include <optional>

#include "text/cp437.h"
#include "text/spelling_alignment.h"
#include "text/utf8.h"

namespace quillabee::results {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool sameWithoutCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[k]) != lower(b[k])) {
            return false;
        }
    }
    return true;
}

// Digits from `at`, at least one; where they end.
std::optional<std::size_t> digits(std::string_view text, std::size_t at) {
    const std::size_t start = at;
    while (at < text.size() && isDigit(text[at])) {
        ++at;
    }
    return at > start ? std::optional<std::size_t>(at) : std::nullopt;
}

// 12, 100000, 0.75, 1.00E+05, 50%: a number as a spreadsheet writes one, which has no zero
// before its other digits and a capital E (0012 and 1e5 are as they were typed).
bool isNumberShape(std::string_view text) {
    std::optional<std::size_t> at = digits(text, 0);
    if (!at || (text[0] == '0' && *at > 1)) {
        return false;
    }
    if (*at < text.size() && (text[*at] == '.' || text[*at] == ',')) {
        at = digits(text, *at + 1);
        if (!at) {
            return false;
        }
    }
    if (*at + 1 < text.size() && text[*at] == 'E' && (text[*at + 1] == '+' || text[*at + 1] == '-')) {
        at = digits(text, *at + 2);
        if (!at) {
            return false;
        }
    }
    if (*at < text.size() && text[*at] == '%') {
        ++*at;
    }
    return *at == text.size();
}

// Numbers joined by `separator`, `parts` of them, from `at`; where they end.
std::optional<std::size_t> joined(std::string_view text, std::size_t at, char separator, int parts) {
    for (int k = 0; k < parts; ++k) {
        if (k > 0) {
            if (at >= text.size() || text[at] != separator) {
                return std::nullopt;
            }
            ++at;
        }
        std::optional<std::size_t> end = digits(text, at);
        if (!end) {
            return std::nullopt;
        }
        at = *end;
    }
    return at;
}

// A time as a spreadsheet writes one: 17:01 or 17:01:27, the minutes and seconds of two digits.
bool isTimeShape(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 2) {
        return false;
    }
    std::optional<std::size_t> end = joined(text, 0, ':', 2);
    if (!end || *end != colon + 3) {
        end = std::nullopt;
    }
    if (end && *end < text.size()) {
        const std::optional<std::size_t> seconds = joined(text, *end + 1, ':', 1);
        end = text[*end] == ':' && seconds && *seconds == *end + 3 ? seconds : std::nullopt;
    }
    return end && *end == text.size();
}

// A date as a spreadsheet writes one, of three numbers (03/04/27, 2027/03/04, 4.3.2027,
// 2027-03-04), with a time after a blank or not.
bool isDateShape(std::string_view text) {
    for (char separator : {'/', '-', '.'}) {
        const std::optional<std::size_t> end = joined(text, 0, separator, 3);
        if (end && (*end == text.size() || (text[*end] == ' ' && isTimeShape(text.substr(*end + 1))))) {
            return true;
        }
    }
    return false;
}

// Letter by letter in the game's own letters, capitals aside, as the capitals-free rule judges.
bool sameIgnoringCapitals(std::string_view word, std::string_view typed) {
    const std::u32string a = utf8::decode(word);
    const std::u32string b = utf8::decode(typed);
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        const std::optional<std::uint8_t> x = cp437::fromUnicode(a[k]);
        const std::optional<std::uint8_t> y = cp437::fromUnicode(b[k]);
        if (!x || !y || !sameLetter(static_cast<char>(*x), static_cast<char>(*y), Capitals::Ignored)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool mayBeTakenForNumber(std::string_view field) {
    // A spreadsheet passes over blanks before a number, and takes a sign, a currency or a
    // bracket before its digits.
    const std::size_t start = std::min(field.find_first_not_of(' '), field.size());
    const std::string_view rest = field.substr(start);
    const std::size_t digit = std::min(rest.find_first_not_of(".,($%\xC2\xA3\xE2\x82\xAC"), rest.size());
    return (digit < rest.size() && digit <= 3 && isDigit(rest[digit])) || sameWithoutCase(field, "true") ||
           sameWithoutCase(field, "false");
}

bool looksSpreadsheetMade(std::string_view field) {
    return field == "TRUE" || field == "FALSE" || isNumberShape(field) || isDateShape(field) ||
           isTimeShape(field);
}

bool resultAgrees(std::string_view word, std::string_view typed, bool right, bool capitalsFree) {
    return right == (typed == word || (capitalsFree && sameIgnoringCapitals(word, typed)));
}

} // namespace quillabee::results
