#include "game/word_list.h"

#include <cstdint>
#include <optional>

#include "game/character_names.h"
#include "services/cp437.h"
#include "services/line_input.h"
#include "services/text_lines.h"
#include "services/utf8.h"

namespace quillabee {

namespace {

constexpr std::uint8_t kNoBreakSpace = 0xFF; // U+00A0 in the code page

constexpr std::string_view kHeader = "# A Quillabee word list: ten words, one a line.";
// A sentence is only said, never typed, so it is not held to a typed line's length.
constexpr std::size_t kLongestSentence = 1000;

// A space, a tab or a no-break space in the code page, which a list loses at a word's ends.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || static_cast<std::uint8_t>(c) == kNoBreakSpace;
}

// A line, without its blanks at either end, as a word in the code page, or nothing and why
// it cannot be one.
std::optional<Text> wordOf(std::string_view line, std::string& why) {
    Text word;
    while (!line.empty()) {
        std::optional<utf8::Sequence> sequence = utf8::decodeFront(line);
        if (!sequence) {
            why = "not UTF-8 text: open the file in a text editor and save it as UTF-8";
            return std::nullopt;
        }
        line.remove_prefix(sequence->length);
        const char32_t c = sequence->character;
        if (c == U'\t') {
            word.push_back('\t'); // a typed line keeps a tab too
        } else if (std::optional<std::uint8_t> byte = cp437::fromUnicode(c)) {
            word.push_back(static_cast<char>(*byte));
        } else {
            why = cannotShow(c);
            return std::nullopt;
        }
    }
    return word;
}

} // namespace

std::variant<WordList, WordListProblem> parseWordList(std::string_view utf8, Sentences* sentences) {
    if (utf8.starts_with("\xEF\xBB\xBF")) {
        utf8.remove_prefix(3); // the byte order mark some editors write
    }
    WordList words;
    Sentences said; // handed over only with a list that can be played
    std::size_t count = 0;
    int lineNumber = 0;
    while (!utf8.empty()) {
        ++lineNumber;
        std::string_view line = withoutBlanks(takeLine(utf8));
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::string why;
        // "word | sentence": the sentence is said with the word, never shown.
        const std::size_t bar = line.find('|');
        std::optional<Text> sentence;
        if (bar != std::string_view::npos) {
            sentence = wordOf(withoutBlanks(line.substr(bar + 1)), why);
            if (!sentence) {
                return WordListProblem{lineNumber, "in the sentence: " + why};
            }
            if (sentence->size() > kLongestSentence) {
                return WordListProblem{lineNumber, "a sentence of " + std::to_string(sentence->size()) +
                                                       " characters; a sentence may have at most " +
                                                       std::to_string(kLongestSentence)};
            }
            line = withoutBlanks(line.substr(0, bar));
            if (line.empty()) {
                return WordListProblem{lineNumber, "a sentence after | without a word before it"};
            }
        }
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
        if (sentence && !sentence->empty()) {
            said.emplace(text, std::move(*sentence));
        }
        words[count++] = std::move(text);
    }
    if (count < words.size()) {
        return WordListProblem{0, "holds " + std::to_string(count) + (count == 1 ? " word" : " words") +
                                      "; a list holds exactly ten"};
    }
    if (sentences != nullptr) {
        *sentences = std::move(said);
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
        if (word.find('|') != Text::npos) {
            return which + " holds |, which begins a sentence";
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
