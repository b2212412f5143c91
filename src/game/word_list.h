#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/game_state.h"
#include "services/speech.h"
#include "text/spoken_text.h"

namespace quillabee {

// Why a word list was refused: the line it is on (0 for the list as a whole) and what is wrong.
struct WordListProblem {
    int line = 0;
    std::string what;
};

// Reads a word list: UTF-8 text, one word a line, lines ending as takeLine() says. Blank lines
// and lines beginning with '#' are skipped; each word loses the blanks at either end (spaces,
// tabs, no-break spaces) but keeps its commas and quotes. It must hold exactly ten words, each
// of at most 255 characters that the code page has, none beginning with '"' (no typed answer
// can).
// A line may give a sentence to say with its word after a '|' ("there | Put it over there.");
// the sentences go into `sentences` when it is given.
std::variant<WordList, WordListProblem> parseWordList(std::string_view utf8, Sentences* sentences = nullptr);

// Reads a list of ten words or more, by the same rules, for the game to choose ten from. A list
// of more than ten may not hold a word twice.
std::variant<std::vector<Text>, WordListProblem> parseWordBank(std::string_view utf8,
                                                               Sentences* sentences = nullptr);

// What keeps one word, or one sentence said with it, out of a list, by the rules of the list's
// reader (the word's blanks at either end already dropped): for a character the code page
// lacks, that character.
struct WordFault {
    enum class Kind { Empty, NotUtf8, NotInCodePage, BeginsWithQuote, TooLong, BeginsWithHash, HoldsBar };
    Kind kind;
    char32_t character = 0;
};
std::optional<WordFault> wordFault(std::string_view utf8);
std::optional<WordFault> sentenceFault(std::string_view utf8);

// The most characters of a sentence: it is only said, never typed, so it is not held to a
// typed line's length, only to what speech takes (text/spoken_text.h).
inline constexpr std::size_t kLongestSentence = kLongestSpokenText;

// Why these words cannot be kept in a list that reads back the same (an empty word, one that
// begins with a blank, '#' or '"', or one that holds a '|'), or nothing when they can.
std::optional<std::string> unkeepableWord(const WordList& words);

// The list as a file: a comment line saying what it is, then one word a line, in UTF-8.
std::string formatWordList(const WordList& words);

} // namespace quillabee
