/*
 * Asks for a line or a whole number and repeats the prompt until the typed text can be accepted.
 * Each try prints the prompt, lets a LineEditor collect the keys and hands the finished text to
 * lineResult or readNumber, which judge it without touching the screen. readLine and readInteger
 * then return the value or print a message and loop. Tries are not counted, so the loop ends with
 * an accepted line or an exception such as the editor's ProgramBreak.
 */
#include "services/line_input.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "services/line_editor.h"

namespace quillabee {

namespace {

constexpr std::string_view kRedo = "Redo from start";
constexpr std::string_view kOverflow = "Overflow";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string_view trimmedLine(std::string_view line) {
    // On an all-blank line the search gives npos; min turns that into the full size, so the view
    // becomes empty instead of being cut past its end.
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    const std::size_t end = line.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

namespace {

// The text a typed line stands for, or nothing when it must be typed again.
std::optional<Text> lineResult(const Text& line) {
    const std::size_t start = std::min(line.find_first_not_of(" \t"), line.size());
    const std::string_view rest = std::string_view(line).substr(start);
    if (!rest.empty() && rest.front() == '"') {
        const std::size_t close = rest.find('"', 1);
        // Without a closing quote everything after the opening one is kept, commas and trailing
        // blanks included.
        if (close == std::string_view::npos) {
            return Text(rest.substr(1));
        }
        const std::string_view after = rest.substr(close + 1);
        // Only blanks may follow the closing quote: "a,b" in quotes gives a,b but "a"x is asked
        // again.
        if (!std::all_of(after.begin(), after.end(), isBlank)) {
            return std::nullopt;
        }
        return Text(rest.substr(1, close - 1));
    }
    // Outside quotes a comma rejects the line; an empty line passes and gives an empty text.
    if (rest.find(',') != std::string_view::npos) {
        return std::nullopt;
    }
    return Text(trimmedLine(rest));
}

enum class NumberStatus { Valid, Malformed, Overflow };

struct NumberReading {
    NumberStatus status = NumberStatus::Malformed;
    int value = 0;
};

// A typed number: blanks anywhere, an optional sign, digits with an optional fraction and an
// optional exponent (E or D). It is worked out in decimal digits, so rounding to the nearest
// integer, halves to even, is exact for any number of digits and depends on no locale.
NumberReading readNumber(const Text& line) {
    std::string s;
    std::copy_if(line.begin(), line.end(), std::back_inserter(s), [](char c) { return !isBlank(c); });
    // Enter alone, or blanks only, counts as 0 and not as a mistake.
    if (s.empty()) {
        return {NumberStatus::Valid, 0};
    }
    std::size_t at = 0;
    bool negative = false;
    if (s[at] == '+' || s[at] == '-') {
        negative = s[at] == '-';
        ++at;
    }
    std::string digits;  // the mantissa's digits, the point left out
    long pointShift = 0; // the value is digits * 10^pointShift
    while (at < s.size() && isDigit(s[at])) {
        digits.push_back(s[at++]);
    }
    if (at < s.size() && s[at] == '.') {
        ++at;
        while (at < s.size() && isDigit(s[at])) {
            digits.push_back(s[at++]);
            --pointShift;
        }
    }
    // A fraction or whole part may be missing, as in "5." or ".5", but not both.
    if (digits.empty()) {
        return {};
    }
    if (at < s.size() && (s[at] == 'E' || s[at] == 'e' || s[at] == 'D' || s[at] == 'd')) {
        ++at;
        bool negativeExponent = false;
        if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
            negativeExponent = s[at] == '-';
            ++at;
        }
        if (at >= s.size() || !isDigit(s[at])) {
            return {};
        }
        long exponent = 0;
        while (at < s.size() && isDigit(s[at])) {
            // The cap keeps a long exponent from overflowing while staying far above the six-digit
            // limit tested below.
            exponent = std::min(exponent * 10 + (s[at++] - '0'), 100000L);
        }
        pointShift += negativeExponent ? -exponent : exponent;
    }
    if (at != s.size()) {
        return {};
    }

    const std::size_t firstNonZero = digits.find_first_not_of('0');
    // Tested before the size, so a zero with a huge exponent is 0 and not an overflow.
    if (firstNonZero == std::string::npos) {
        return {NumberStatus::Valid, 0};
    }
    digits.erase(0, firstNonZero);
    // Digits left of the point. "1.5E3" has digits "15" and shift 2, so 4 whole digits; "0.04" has
    // digits "4" and shift -2, so -1, meaning one zero leads the fraction. More than six cannot
    // fit the result, and stopping there also keeps `whole` small.
    const long wholeDigits = static_cast<long>(digits.size()) + pointShift;
    if (wholeDigits > 6) {
        return {NumberStatus::Overflow, 0};
    }
    long whole = 0;
    for (long i = 0; i < wholeDigits; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Places beyond the typed digits count as zeros: "15" with 4 whole digits becomes 1500.
        whole = whole * 10 + (index < digits.size() ? digits[index] - '0' : 0);
    }
    // The fraction's digits: zeros first when the number is below 0.1.
    std::string fraction = wholeDigits >= 0
                               ? digits.substr(std::min(digits.size(), std::size_t(wholeDigits)))
                               : std::string(static_cast<std::size_t>(-wholeDigits), '0') + digits;
    if (!fraction.empty()) {
        const char first = fraction.front();
        // Tells an exact half from more than a half: 2.5 stays 2, 3.5 becomes 4, and 2.501 becomes
        // 3.
        const bool moreAfterFive = fraction.find_first_not_of('0', 1) != std::string::npos;
        if (first > '5' || (first == '5' && (moreAfterFive || whole % 2 == 1))) {
            ++whole;
        }
    }
    const long value = negative ? -whole : whole;
    // Checked after rounding and with the sign: 32767.5 rounds to 32768 and overflows, while
    // -32768.5 rounds to -32768 and is accepted.
    if (value < -32768 || value > 32767) {
        return {NumberStatus::Overflow, 0};
    }
    return {NumberStatus::Valid, static_cast<int>(value)};
}

} // namespace

Text LineInput::readLine(std::string_view prompt) {
    LineEditor editor(display_, keyboard_, tunes_, speech_);
    for (;;) {
        display_.printText(prompt, PrintEnding::Stay);
        display_.hold("readLine");
        if (std::optional<Text> result = lineResult(editor.edit(LineEnd::NextRow))) {
            return *result;
        }
        display_.printText(kRedo, PrintEnding::Newline);
    }
}

int LineInput::readInteger(std::string_view prompt) {
    const std::string asked = std::string(prompt) + "? ";
    LineEditor editor(display_, keyboard_, tunes_, speech_);
    for (;;) {
        display_.printText(asked, PrintEnding::Stay);
        display_.hold("readInteger");
        const NumberReading reading = readNumber(editor.edit(LineEnd::StayOnRow));
        if (reading.status == NumberStatus::Valid) {
            return reading.value;
        }
        if (reading.status == NumberStatus::Overflow) {
            // The editor left the cursor on the typed row, so the message needs a fresh row first.
            // readLine needs no such step because its edit ends on the next row.
            display_.printText("", PrintEnding::Newline);
            display_.printText(kOverflow, PrintEnding::Stay);
        }
        display_.printText("", PrintEnding::Newline);
        display_.printText(kRedo, PrintEnding::Newline);
    }
}

} // namespace quillabee
