// The rules the page shows to its users, for the page to call (page/rules.js): the quoting of
// a piece of input in a message, and what keeps a word or a sentence out of a word list, in
// the words of the teacher's form. Each takes UTF-8 bytes and a length; a returned text stays
// valid until the next call.

#include <emscripten.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "game/word_list.h"
#include "services/line_input.h"
#include "text/cp437.h"
#include "text/quoted_input.h"
#include "text/text_lines.h"
#include "text/utf8.h"

namespace {

std::string answer;

std::string_view bytesOf(const char* bytes, int length) {
    return {bytes, static_cast<std::size_t>(length)};
}

// A character as the form names it: itself in quotes, or its code for one that shows nothing.
std::string named(char32_t character) {
    if (character < 0x20 || (character >= 0x7F && character <= 0x9F)) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
        return code;
    }
    return "\u201c" + quillabee::utf8::encode(character) + "\u201d";
}

std::string wordMessage(const quillabee::WordFault& fault) {
    using Kind = quillabee::WordFault::Kind;
    switch (fault.kind) {
    case Kind::Empty:
        return "Type a word here.";
    case Kind::NotUtf8:
        return "The game cannot type this word.";
    case Kind::NotInCodePage:
        return "The game cannot type " + named(fault.character) + ".";
    case Kind::BeginsWithQuote:
        return "A word cannot begin with a double quote: the game reads it as a quotation mark.";
    case Kind::TooLong:
        return "Too long: the game takes at most " + std::to_string(quillabee::LineInput::kMaxLength) +
               " characters.";
    case Kind::BeginsWithHash:
        return "A word cannot begin with #: a word list reads such a line as a comment.";
    case Kind::HoldsBar:
        return "A word cannot hold |: a word list reads what follows it as the sentence.";
    }
    return "";
}

std::string sentenceMessage(const quillabee::WordFault& fault) {
    if (fault.kind == quillabee::WordFault::Kind::TooLong) {
        return "The sentence is too long: at most " + std::to_string(quillabee::kLongestSentence) +
               " characters.";
    }
    if (fault.kind == quillabee::WordFault::Kind::NotInCodePage) {
        return "The sentence has " + named(fault.character) + ", which the game cannot take.";
    }
    return "The game cannot take this sentence.";
}

} // namespace

extern "C" {

// A piece of input as a message repeats it.
EMSCRIPTEN_KEEPALIVE const char* quillabee_quoted(const char* bytes, int length) {
    answer = quillabee::quotedInput(bytesOf(bytes, length));
    return answer.c_str();
}

// A word or sentence as a word list keeps it: without its blanks at either end.
EMSCRIPTEN_KEEPALIVE const char* quillabee_without_blanks(const char* bytes, int length) {
    answer = std::string(quillabee::withoutBlanks(bytesOf(bytes, length)));
    return answer.c_str();
}

// What keeps this word (its blanks at either end dropped) out of a word list, or "".
EMSCRIPTEN_KEEPALIVE const char* quillabee_word_problem(const char* bytes, int length) {
    const std::optional<quillabee::WordFault> fault = quillabee::wordFault(bytesOf(bytes, length));
    answer = fault ? wordMessage(*fault) : "";
    return answer.c_str();
}

// What keeps this sentence, said with its word, out of a word list, or "".
EMSCRIPTEN_KEEPALIVE const char* quillabee_sentence_problem(const char* bytes, int length) {
    const std::optional<quillabee::WordFault> fault = quillabee::sentenceFault(bytesOf(bytes, length));
    answer = fault ? sentenceMessage(*fault) : "";
    return answer.c_str();
}

// The words of a word list file's text, one line each, a sentence after " | " where the list
// gives one, in UTF-8, as the teacher's form takes pasted lines; "" when the list is refused.
EMSCRIPTEN_KEEPALIVE const char* quillabee_list_lines(const char* bytes, int length) {
    quillabee::Sentences sentences;
    const auto read = quillabee::parseWordBank(bytesOf(bytes, length), &sentences);
    answer.clear();
    if (const auto* words = std::get_if<std::vector<quillabee::Text>>(&read)) {
        for (const quillabee::Text& word : *words) {
            answer += quillabee::cp437::toUtf8(word);
            if (const auto sentence = sentences.find(word); sentence != sentences.end()) {
                answer += " | " + quillabee::cp437::toUtf8(sentence->second);
            }
            answer += '\n';
        }
    }
    return answer.c_str();
}

} // extern "C"
