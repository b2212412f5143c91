#include "game/word_list.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "services/cp437.h"
#include "services/line_input.h"
#include "services/text_lines.h"
#include "services/utf8.h"

namespace quillabee {

namespace {

constexpr std::uint8_t kNoBreakSpace = 0xFF; // U+00A0 in the code page

constexpr std::string_view kHeader = "# A Quillabee word list: ten words, one a line.";

// A space, a tab or a no-break space in the code page, which a list loses at a word's ends.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || static_cast<std::uint8_t>(c) == kNoBreakSpace;
}

std::string describe(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    // A control character (C0, DEL, C1) is named only: a terminal would obey it.
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    return control ? std::string(code) : "'" + utf8::encode(c) + "' (" + code + ")";
}

// One line as a word in the code page, or nothing and why it cannot be one.
std::optional<Text> wordOf(std::string_view line, std::string& why) {
    Text word;
    while (!line.empty()) {
        std::optional<utf8::Sequence> sequence = utf8::decodeFront(line);
        if (!sequence) {
            why = "not UTF-8 text";
            return std::nullopt;
        }
        line.remove_prefix(sequence->length);
        const char32_t c = sequence->character;
        if (c == U'\t') {
            word.push_back('\t'); // a typed line keeps a tab too
        } else if (std::optional<std::uint8_t> byte = cp437::fromUnicode(c)) {
            word.push_back(static_cast<char>(*byte));
        } else {
            why = describe(c) + " is not a character the game can show";
            return std::nullopt;
        }
    }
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
        const std::string_view line = withoutBlanks(takeLine(utf8));
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::string why;
        std::optional<Text> word = wordOf(line, why);
        if (!word) {
            return WordListProblem{lineNumber, why};
        }
        Text& text = *word;
        if (text.starts_with('"')) {
            // A typed line that begins with a quote is taken without its quotes.
            return WordListProblem{lineNumber,
                                   "a word that begins with \" could never be typed as the answer"};
        }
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
        // Blanks at either end are dropped when a list is read.
        if (isBlank(word.front()) || isBlank(word.back())) {
            return which + " begins or ends with a blank";
        }
        if (word.front() == '#') {
            return which + " begins with #";
        }
        if (word.front() == '"') {
            return which + " begins with \"";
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
