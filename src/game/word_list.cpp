#include "game/word_list.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "services/cp437.h"
#include "services/line_input.h"
#include "services/utf8.h"

namespace quillabee {

namespace {

constexpr std::string_view kHeader = "# A Quillabee word list: ten words, one a line.";

// The next character of strict UTF-8 from `at`, which it moves past; none for bytes that are
// not UTF-8 (a stray continuation byte, a sequence cut short, an overlong form, a surrogate).
std::optional<char32_t> nextCharacter(std::string_view text, std::size_t& at) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t first = byte(at);
    std::size_t extra = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    if (first < 0x80) {
        ++at;
        return first;
    } else if ((first & 0xE0) == 0xC0) {
        extra = 1, c = first & 0x1F, smallest = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        extra = 2, c = first & 0x0F, smallest = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        extra = 3, c = first & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + extra >= text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return std::nullopt;
    }
    at += extra + 1;
    return c;
}

std::string describe(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return c < 0x20 ? std::string(code) : "'" + utf8::encode(c) + "' (" + code + ")";
}

// One line as a word in the code page, or nothing and why it cannot be one.
std::optional<Text> wordOf(std::string_view line, std::string& why) {
    Text word;
    std::size_t at = 0;
    while (at < line.size()) {
        std::optional<char32_t> c = nextCharacter(line, at);
        if (!c) {
            why = "not UTF-8 text";
            return std::nullopt;
        }
        if (*c == U'\t') {
            word.push_back('\t'); // a typed line keeps a tab too
        } else if (std::optional<std::uint8_t> byte = cp437::fromUnicode(*c)) {
            word.push_back(static_cast<char>(*byte));
        } else {
            why = describe(*c) + " is not a character the game can show";
            return std::nullopt;
        }
    }
    const std::size_t start = std::min(word.find_first_not_of(" \t"), word.size());
    word.erase(0, start);
    const std::size_t end = word.find_last_not_of(' ');
    word.erase(end == Text::npos ? 0 : end + 1);
    return word;
}

} // namespace

std::variant<WordList, WordListProblem> parseWordList(std::string_view utf8) {
    if (utf8.starts_with("\xEF\xBB\xBF")) {
        utf8.remove_prefix(3); // the byte order mark some editors write
    }
    WordList words;
    std::size_t count = 0;
    int lineNumber = 0;
    while (!utf8.empty()) {
        ++lineNumber;
        const std::size_t feed = utf8.find('\n');
        std::string_view line = utf8.substr(0, feed);
        utf8.remove_prefix(feed == std::string_view::npos ? utf8.size() : feed + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') {
            continue;
        }
        std::string why;
        std::optional<Text> word = wordOf(line, why);
        if (!word) {
            return WordListProblem{lineNumber, why};
        }
        Text& text = *word;
        if (text.size() > LineInput::kMaxLength) {
            return WordListProblem{lineNumber, "a word of " + std::to_string(text.size()) +
                                                   " characters; a word may have at most 255"};
        }
        if (count == words.size()) {
            return WordListProblem{lineNumber, "an eleventh word; a list holds exactly ten"};
        }
        words[count++] = std::move(text);
    }
    if (count < words.size()) {
        return WordListProblem{0, "holds " + std::to_string(count) + (count == 1 ? " word" : " words") +
                                      "; a list holds exactly ten"};
    }
    return words;
}

std::optional<std::string> unkeepableWord(const WordList& words) {
    for (std::size_t k = 0; k < words.size(); ++k) {
        const Text& word = words[k];
        const std::string which = "word " + std::to_string(k + 1);
        if (word.empty()) {
            return which + " is empty";
        }
        if (word.front() == ' ' || word.front() == '\t' || word.back() == ' ') {
            return which + " begins or ends with a blank";
        }
        if (word.front() == '#') {
            return which + " begins with #";
        }
    }
    return std::nullopt;
}

std::string formatWordList(const WordList& words) {
    std::string text(kHeader);
    text += '\n';
    for (const Text& word : words) {
        for (char c : word) {
            text +=
                c == '\t' ? std::string("\t") : utf8::encode(cp437::toUnicode(static_cast<std::uint8_t>(c)));
        }
        text += '\n';
    }
    return text;
}

} // namespace quillabee
