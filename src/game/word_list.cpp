#include "game/word_list.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "game/character_names.h"
#include "services/line_input.h"
#include "text/cp437.h"
#include "text/text_lines.h"
#include "text/utf8.h"

namespace quillabee {

namespace {

constexpr std::uint8_t kNoBreakSpace = 0xFF; // U+00A0 in the code page

constexpr std::string_view kHeader = "# A Quillabee word list: ten words, one a line.";

// A space, a tab or a no-break space in the code page, which a list loses at a word's ends.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || static_cast<std::uint8_t>(c) == kNoBreakSpace;
}

// A line, without its blanks at either end, as a word in the code page, or nothing and why
// it cannot be one (and, when it is a character the code page lacks, which).
std::optional<Text> wordOf(std::string_view line, std::string& why, std::optional<char32_t>* odd = nullptr) {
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
            if (odd != nullptr) {
                *odd = c;
            }
            return std::nullopt;
        }
    }
    return word;
}

// Why a word in the code page could never be typed as the answer: a typed line that begins
// with a quote is taken without its quotes, and a typed line is at most so long.
std::optional<WordFault::Kind> typedWordFault(const Text& word) {
    if (word.starts_with('"')) {
        return WordFault::Kind::BeginsWithQuote;
    }
    if (word.size() > LineInput::kMaxLength) {
        return WordFault::Kind::TooLong;
    }
    return std::nullopt;
}

// A line's text in the code page, or why not.
std::variant<Text, WordFault> codePageText(std::string_view utf8) {
    std::string why;
    std::optional<char32_t> odd;
    std::optional<Text> text = wordOf(utf8, why, &odd);
    if (!text) {
        return odd ? WordFault{WordFault::Kind::NotInCodePage, *odd} : WordFault{WordFault::Kind::NotUtf8};
    }
    return *std::move(text);
}

// The words of a list with at most `most` of them, each with its line, and the sentences
// said with them.
struct ListedWords {
    std::vector<Text> words;
    // Runs parallel to `words`: lines[k] is the line of words[k], which parseWordBank needs to
    // report a repeated word.
    std::vector<int> lines;
    Sentences sentences;
};

// "word | sentence": the sentence is said with the word, never shown. Returns the line without
// it, or a problem.
std::variant<std::string_view, WordListProblem> takeSentence(std::string_view line, int lineNumber,
                                                             std::optional<Text>& sentence) {
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos) {
        return line;
    }
    std::string why;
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
    return line;
}

std::variant<ListedWords, WordListProblem> readWords(std::string_view utf8, std::size_t most) {
    if (utf8.starts_with("\xEF\xBB\xBF")) {
        utf8.remove_prefix(3); // the byte order mark some editors write
    }
    ListedWords listed;
    int lineNumber = 0;
    while (!utf8.empty()) {
        ++lineNumber;
        std::string_view line = withoutBlanks(takeLine(utf8));
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::optional<Text> sentence;
        std::variant<std::string_view, WordListProblem> rest = takeSentence(line, lineNumber, sentence);
        if (const WordListProblem* problem = std::get_if<WordListProblem>(&rest)) {
            return *problem;
        }
        std::string why;
        std::optional<Text> word = wordOf(std::get<std::string_view>(rest), why);
        if (!word) {
            return WordListProblem{lineNumber, why};
        }
        Text& text = *word;
        if (const std::optional<WordFault::Kind> fault = typedWordFault(text)) {
            if (*fault == WordFault::Kind::BeginsWithQuote) {
                return WordListProblem{lineNumber,
                                       "a word that begins with \" could never be typed as the answer"};
            }
            return WordListProblem{lineNumber, "a word of " + std::to_string(text.size()) +
                                                   " characters; a word may have at most 255"};
        }
        if (listed.words.size() == most) {
            return WordListProblem{lineNumber, "an eleventh word; a list holds exactly ten"};
        }
        if (sentence && !sentence->empty()) {
            listed.sentences.emplace(text, std::move(*sentence));
        }
        listed.words.push_back(std::move(text));
        listed.lines.push_back(lineNumber);
    }
    const std::size_t count = listed.words.size();
    if (count < kWordCount) {
        return WordListProblem{0, "holds " + std::to_string(count) + (count == 1 ? " word" : " words") +
                                      "; a list holds exactly ten"};
    }
    return listed;
}

} // namespace

std::variant<WordList, WordListProblem> parseWordList(std::string_view utf8, Sentences* sentences) {
    std::variant<ListedWords, WordListProblem> read = readWords(utf8, kWordCount);
    if (const WordListProblem* problem = std::get_if<WordListProblem>(&read)) {
        return *problem;
    }
    ListedWords& listed = std::get<ListedWords>(read);
    WordList words;
    // Exactly ten words arrive, since readWords refuses fewer as well as an eleventh, so the move
    // fills the array and cannot run past it.
    std::move(listed.words.begin(), listed.words.end(), words.begin());
    if (sentences != nullptr) {
        *sentences = std::move(listed.sentences); // handed over only with a list that can be played
    }
    return words;
}

std::variant<std::vector<Text>, WordListProblem> parseWordBank(std::string_view utf8, Sentences* sentences) {
    std::variant<ListedWords, WordListProblem> read = readWords(utf8, SIZE_MAX);
    if (const WordListProblem* problem = std::get_if<WordListProblem>(&read)) {
        return *problem;
    }
    ListedWords& listed = std::get<ListedWords>(read);
    // A list of exactly ten may repeat a word, as in parseWordList.
    if (listed.words.size() > kWordCount) {
        // The pupil's records tell a word's box by the word alone.
        std::map<Text, int> firstLines;
        for (std::size_t k = 0; k < listed.words.size(); ++k) {
            auto [first, isNew] = firstLines.emplace(listed.words[k], listed.lines[k]);
            if (!isNew) {
                return WordListProblem{listed.lines[k], "the same word as line " +
                                                            std::to_string(first->second) +
                                                            "; a list of more than ten holds each word once"};
            }
        }
    }
    if (sentences != nullptr) {
        *sentences = std::move(listed.sentences);
    }
    // `listed` is a reference, so without std::move the words would be copied.
    return std::move(listed.words);
}

std::optional<WordFault> wordFault(std::string_view utf8) {
    if (utf8.empty()) {
        return WordFault{WordFault::Kind::Empty};
    }
    std::variant<Text, WordFault> text = codePageText(utf8);
    if (const WordFault* fault = std::get_if<WordFault>(&text)) {
        return *fault;
    }
    const Text& word = std::get<Text>(text);
    if (const std::optional<WordFault::Kind> fault = typedWordFault(word)) {
        return WordFault{*fault};
    }
    // In a list such a line is a comment, and a '|' begins the sentence said with the word.
    if (word.front() == '#') {
        return WordFault{WordFault::Kind::BeginsWithHash};
    }
    if (word.find('|') != Text::npos) {
        return WordFault{WordFault::Kind::HoldsBar};
    }
    return std::nullopt;
}

std::optional<WordFault> sentenceFault(std::string_view utf8) {
    std::variant<Text, WordFault> text = codePageText(utf8);
    if (const WordFault* fault = std::get_if<WordFault>(&text)) {
        return *fault;
    }
    if (std::get<Text>(text).size() > kLongestSentence) {
        return WordFault{WordFault::Kind::TooLong};
    }
    return std::nullopt;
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
