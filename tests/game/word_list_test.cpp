#include "game/word_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "game/game_play.h"

namespace quillabee::testing {
namespace {

// ASSERT macros cannot be used in a function that returns a value, so this records the failure and
// returns a list of empty words, on which the caller's own check then fails too.
WordList parsedOrFail(std::string_view text) {
    std::variant<WordList, WordListProblem> parsed = parseWordList(text);
    if (const auto* problem = std::get_if<WordListProblem>(&parsed)) {
        ADD_FAILURE() << "line " << problem->line << ": " << problem->what;
        return {};
    }
    return std::get<WordList>(parsed);
}

TEST(WordListParse, SkipsCommentsAndBlankLinesAndTrimsAsATypedLine) {
    // A byte order mark, CRLF line ends, an indented comment, blanks around words, a comma,
    // quotes inside a word kept as they stand, a tab inside, and two code page letters.
    WordList words = parsedOrFail("\xEF\xBB\xBF# week 3\r\n"
                                  "cat\r\n"
                                  "\r\n"
                                  "   \t \n"
                                  "  \t# not a word\n"
                                  "  dog  \n"
                                  "red, green\n"
                                  "say \"hi\"\n"
                                  "a\tb\n"
                                  "B\xC3\xA4r\n"
                                  "caf\xC3\xA9\n"
                                  "x #y\n"
                                  "Zoe\n"
                                  "last");
    // A # begins a comment only when nothing but blanks stands before it, so x #y stays whole, and
    // the last word needs no line end. The bytes C3 A4 become the single byte 84, and C3 A9 become
    // 82.
    WordList expected = {"cat",    "dog",     "red, green", "say \"hi\"", "a\tb",
                         "B\x84r", "caf\x82", "x #y",       "Zoe",        "last"};
    EXPECT_EQ(words, expected);
}

TEST(WordListParse, EndsLinesAsEveryTextAndDropsBlanksAtBothEnds) {
    // A lone CR (an old Mac file), CR LF and LF mixed; a tab, a no-break space or a space at
    // either end of a word goes, one inside stays; a line of blanks alone is a blank line.
    WordList words = parsedOrFail("# old Mac\rcat\t\rdog\r\n\xC2\xA0\xC2\xA0\r\n\xC2\xA0"
                                  "emu\xC2\xA0\n"
                                  "\t fox \t\rg\xC2\xA0n\r\r\xC2\xA0# not a word\rhen\nibis\rjay\r"
                                  "koi \xC2\xA0\r\n\tlark\t");
    WordList expected = {"cat", "dog", "emu", "fox", "g\xFFn", "hen", "ibis", "jay", "koi", "lark"};
    EXPECT_EQ(words, expected);
}

struct BadList {
    std::string text;
    // Counted from 1 over the lines of the text, comments included; 0 when there are too few
    // words, a fault that belongs to no single line.
    int line;
    std::string what;
};

class WordListRefuse : public ::testing::TestWithParam<BadList> {};

TEST_P(WordListRefuse, NamesTheLineAndWhatIsWrong) {
    std::variant<WordList, WordListProblem> parsed = parseWordList(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<WordListProblem>(parsed));
    const WordListProblem& problem = std::get<WordListProblem>(parsed);
    EXPECT_EQ(problem.line, GetParam().line);
    EXPECT_EQ(problem.what, GetParam().what);
}

std::string lines(int count, const std::string& extra = "") {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += "w" + std::to_string(i) + "\n";
    }
    return text + extra;
}

// A file that is not UTF-8 text is told how to mend; a character the game cannot show is named
// as a parent knows it.
const std::string kNotUtf8 = "not UTF-8 text: open the file in a text editor and save it as UTF-8";
const std::string kCannotShow = " is not a character the game can show";

INSTANTIATE_TEST_SUITE_P(
    BadFiles, WordListRefuse,
    ::testing::Values(
        BadList{"", 0, "holds 0 words; a list holds exactly ten"},
        BadList{"# only a comment\none\n", 0, "holds 1 word; a list holds exactly ten"},
        BadList{lines(9), 0, "holds 9 words; a list holds exactly ten"},
        BadList{"# c\n" + lines(11), 12, "an eleventh word; a list holds exactly ten"},
        BadList{lines(3, "b\xFFr\n"), 4, kNotUtf8},
        BadList{lines(3, "\xC0\xAF\n"), 4, kNotUtf8},     // an overlong '/'
        BadList{lines(3, "ab\xC3"), 4, kNotUtf8},         // cut short at the end
        BadList{lines(3, "\xED\xA0\x80\n"), 4, kNotUtf8}, // a surrogate
        BadList{lines(2, "\xE6\x97\xA5\n"), 3, "\xE6\x97\xA5" + kCannotShow + " (U+65E5)"},
        BadList{lines(2, "5\xE2\x82\xAC\n"), 3, "\xE2\x82\xAC, the euro sign," + kCannotShow + " (U+20AC)"},
        BadList{lines(2, "don\xE2\x80\x99t\n"), 3,
                "\xE2\x80\x99, a curly apostrophe," + kCannotShow + " (U+2019)"},
        BadList{lines(2, "sun\xF0\x9F\x8C\x9E\n"), 3, "\xF0\x9F\x8C\x9E" + kCannotShow + " (U+1F31E)"},
        BadList{lines(2, "cafe\xCC\x81\n"), 3,
                "an accent kept apart from its letter" + kCannotShow + " (U+0301)"},
        BadList{lines(2, "a\x01z\n"), 3, "a control character" + kCannotShow + " (U+0001)"},
        BadList{lines(2, "a\x7Fz\n"), 3, "a control character" + kCannotShow + " (U+007F)"},
        BadList{lines(2, "a\xC2\x9Bz\n"), 3, "a control character" + kCannotShow + " (U+009B)"},
        BadList{lines(5, std::string(256, 'a') + "\n"), 6,
                "a word of 256 characters; a word may have at most 255"},
        // A typed answer loses a leading quote, so such a word could never be right.
        BadList{lines(4, "  \"quoted\"\n"), 5,
                "a word that begins with \" could never be typed as the answer"},
        BadList{lines(4, "  | a sentence alone\n"), 5, "a sentence after | without a word before it"},
        BadList{lines(4, "euro | 5 \xE2\x82\xAC\n"), 5,
                "in the sentence: \xE2\x82\xAC, the euro sign," + kCannotShow + " (U+20AC)"},
        BadList{lines(4, "long|" + std::string(1001, 's') + "\n"), 5,
                "a sentence of 1001 characters; a sentence may have at most 1000"}));

TEST(WordListParse, ASentenceAfterABarIsKeptForItsWordAndTheWordAloneIsTested) {
    Sentences sentences;
    std::variant<WordList, WordListProblem> parsed =
        parseWordList("there | Put the box over there.\n"
                      "  their|It is their box.  \n"
                      "they're |\n"   // a bar with nothing after it: no sentence
                      "a | b | c\n" + // the first bar begins the sentence
                          lines(6),
                      &sentences);
    // Four written lines and lines(6) make the ten words. Blanks on both sides of the bar are
    // trimmed away, and a | b | c splits at its first bar into the word a and the sentence b | c.
    ASSERT_TRUE(std::holds_alternative<WordList>(parsed));
    const WordList& words = std::get<WordList>(parsed);
    EXPECT_EQ(words[0], "there");
    EXPECT_EQ(words[1], "their");
    EXPECT_EQ(words[2], "they're");
    EXPECT_EQ(words[3], "a");
    // Three entries for ten words: a word without a sentence gets no entry, and neither does
    // they're, whose bar has nothing after it.
    EXPECT_EQ(
        sentences,
        (Sentences{{"there", "Put the box over there."}, {"their", "It is their box."}, {"a", "b | c"}}));
    // A list that cannot be played hands over no sentences.
    Sentences none;
    // The line itself is well formed, but one word is too few, so its sentence must not reach the
    // caller.
    EXPECT_TRUE(std::holds_alternative<WordListProblem>(parseWordList("cat | A cat.\n", &none)));
    EXPECT_TRUE(none.empty());
}

TEST(WordListParse, TakesAWordOfTheLongestLengthThatCanBeTyped) {
    // The limit applies after trimming: the line holds 2 + 255 + 3 = 260 characters before its
    // line end and is still accepted.
    WordList words = parsedOrFail(lines(9, "  " + std::string(255, 'b') + "   \n"));
    EXPECT_EQ(words[9].size(), 255u);
}

TEST(WordBankParse, TakesTenOrMoreByTheSameRules) {
    auto parsed = parseWordBank("# half term\n" + lines(30) + "  last word \n");
    ASSERT_TRUE(std::holds_alternative<std::vector<Text>>(parsed));
    const std::vector<Text>& bank = std::get<std::vector<Text>>(parsed);
    ASSERT_EQ(bank.size(), 31u);
    EXPECT_EQ(bank[0], "w1");
    EXPECT_EQ(bank[30], "last word");
    // Ten words may hold one twice, as a typed list may.
    auto ten = parseWordBank(lines(9, "w3\n"));
    ASSERT_TRUE(std::holds_alternative<std::vector<Text>>(ten));
    EXPECT_EQ(std::get<std::vector<Text>>(ten).size(), 10u);
}

TEST(WordBankParse, RefusesFewerThanTenAndAWordTwiceInALongerList) {
    for (auto [text, line, what] :
         {std::tuple{lines(9), 0, "holds 9 words; a list holds exactly ten"},
          std::tuple{"# c\ncat\ndog\ncat\n" + lines(10), 4,
                     "the same word as line 2; a list of more than ten holds each word once"},
          std::tuple{lines(12, "\xff\n"), 13, kNotUtf8.c_str()}}) {
        auto parsed = parseWordBank(text);
        ASSERT_TRUE(std::holds_alternative<WordListProblem>(parsed)) << what;
        EXPECT_EQ(std::get<WordListProblem>(parsed).line, line);
        EXPECT_EQ(std::get<WordListProblem>(parsed).what, what);
    }
}

// One word or sentence as the teacher's form checks it: the list reader's rules, one field at a
// time. The character the code page lacks is named, for the form to show.
TEST(WordFault, OneWordOrSentenceByTheListsRules) {
    using Kind = WordFault::Kind;
    const std::string longest(255, 'x');
    const struct {
        std::string_view word;
        std::optional<Kind> fault;
        char32_t character;
    } words[] = {
        {"cat", std::nullopt, 0},
        {"caf\xC3\xA9 red, green", std::nullopt, 0},
        {"a\tb", std::nullopt, 0}, // a typed line keeps a tab inside it
        {longest, std::nullopt, 0},
        {"", Kind::Empty, 0},
        {"\xE6\x97\xA5\xE6\x9C\xAC", Kind::NotInCodePage, U'\u65E5'},
        {std::string_view("a\0b", 3), Kind::NotInCodePage, 0},
        {"\xFF", Kind::NotUtf8, 0},
        {"\"tree", Kind::BeginsWithQuote, 0},
        {"#tree", Kind::BeginsWithHash, 0},
        {"dog|cat", Kind::HoldsBar, 0},
    };
    for (const auto& [word, fault, character] : words) {
        const std::optional<WordFault> found = wordFault(word);
        ASSERT_EQ(found.has_value(), fault.has_value()) << word;
        if (found) {
            EXPECT_EQ(found->kind, *fault) << word;
            EXPECT_EQ(found->character, character) << word;
        }
    }
    EXPECT_EQ(wordFault(longest + "x")->kind, Kind::TooLong);

    EXPECT_FALSE(sentenceFault(""));
    EXPECT_FALSE(sentenceFault("Put it | over \"there\".\t#"));
    EXPECT_FALSE(sentenceFault(std::string(kLongestSentence, 'x')));
    EXPECT_EQ(sentenceFault(std::string(kLongestSentence + 1, 'x'))->kind, Kind::TooLong);
    EXPECT_EQ(sentenceFault("A dog \xE6\x97\xA5.")->character, U'\u65E5');
}

TEST(WordListFormat, ReadsBackAsTheSameWordsBehindACommentLine) {
    WordList words = sampleWords();
    words[3] = "red, green";
    words[4] = "say \"q\"";
    words[5] = "a\tb";
    std::string text = formatWordList(words);
    EXPECT_TRUE(text.starts_with("# ")) << text;
    EXPECT_NE(text.find("Quillabee word list"), std::string::npos);
    EXPECT_NE(text.find("\nB\xC3\xA4r\n"), std::string::npos) << "written as UTF-8";
    EXPECT_EQ(parsedOrFail(text), words);
    // The two functions have to agree: a list that reads back unchanged must not be reported.
    EXPECT_FALSE(unkeepableWord(words));
}

TEST(WordListFormat, WordsThatWouldReadBackDifferentlyAreNamed) {
    // Typed in quotes, a word keeps blanks and may begin with '#'; an empty word can be confirmed.
    for (auto [word, why] :
         {std::pair{"", "word 4 is empty"}, std::pair{" cat", "word 4 begins or ends with a blank"},
          std::pair{"cat ", "word 4 begins or ends with a blank"},
          std::pair{"cat\t", "word 4 begins or ends with a blank"},
          std::pair{"\xFF"
                    "cat",
                    "word 4 begins or ends with a blank"},
          std::pair{"#1", "word 4 begins with #"}, std::pair{"\"q\"", "word 4 begins with \""},
          std::pair{"a|b", "word 4 holds |, which begins a sentence"}}) {
        WordList words = sampleWords();
        words[3] = word;
        EXPECT_EQ(unkeepableWord(words), std::optional<std::string>(why)) << word;
    }
}

TEST(GameWithAWordList, GoesFromTheFirstMenuToTheReadyScreenAndTestsTheListedWords) {
    WordList listed = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    int confirmedCalls = 0;
    GameOptions options{.words = listed, .wordsConfirmed = [&](const WordList&) { ++confirmedCalls; }};
    // After the menu choice comes one key for the ready screen and then the answers. If the game
    // asked for words here, the answers would be typed into those questions.
    GamePlay play("Ann\n2\n " + testKeys(listed, "0"), options);
    EXPECT_EQ(play.exitCode(), 0);
    std::optional<std::size_t> menu = play.find("readInteger", 10, 5, " (2). PRACTICE TEST");
    ASSERT_TRUE(menu);
    const Hold& next = play.hold(*menu + 1);
    EXPECT_EQ(next.what, "waitAnyKey");
    EXPECT_EQ(rowOf(next, 10), at(7, "Lets Do Your Spelling Words"))
        << "the ready screen right after the menu";
    EXPECT_FALSE(play.find("readLine", 13, 2, "The First word? : "));
    // The practice test shows each listed word on row 13 from column 17 before its prompt.
    for (int k = 1; k <= kWordCount; ++k) {
        std::optional<std::size_t> prompt = play.spellPrompt(k);
        ASSERT_TRUE(prompt) << k;
        // Takes the nearest such wait before the prompt. If this word had not been shown, an
        // earlier screen would turn up and the comparison below would fail.
        std::optional<std::size_t> shown = play.lastBefore(*prompt, "waitSeconds(2");
        ASSERT_TRUE(shown) << k;
        EXPECT_EQ(rowOf(play.hold(*shown), 13), at(17, listed[static_cast<std::size_t>(k - 1)]));
    }
    EXPECT_EQ(confirmedCalls, 0) << "a list from a file is not saved again";
}

TEST(GameWithAWordList, WordsChosenForTheTypedNameAreTestedWithoutTheirScreens) {
    WordList chosen = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    std::vector<Text> names;
    // The callback records its argument as well as returning the words, so the test sees how often
    // it runs and that the blanks before the name are gone.
    GameOptions options{.wordsFor = [&](const Text& name) {
        names.push_back(name);
        return chosen;
    }};
    // A retest after the first: the words are chosen once, for the name as the game keeps it.
    GamePlay play("  Ann\n1\n " + testKeys(chosen, "1") + testKeys(chosen, "0"), options);
    EXPECT_EQ(play.exitCode(), 0);
    EXPECT_EQ(names, std::vector<Text>{"Ann"});
    EXPECT_FALSE(play.find("readLine", 13, 2, "The First word? : "));
    std::optional<std::size_t> ready = play.find("waitAnyKey", 10, 7, "Lets Do Your Spelling Words");
    ASSERT_TRUE(ready);
    EXPECT_EQ(play.hold(*ready - 1).what.substr(0, 11), "readInteger")
        << "the ready screen right after the menu";
    std::optional<std::size_t> review = play.find("waitAnyKey", 1, 1, "Review your words below");
    ASSERT_TRUE(review);
    for (int k = 1; k <= kWordCount; ++k) {
        // k counts from 1, so the words stand on rows 3 to 21, two rows apart.
        EXPECT_TRUE(shows(play.hold(*review), 2 * k + 1, 1, chosen[static_cast<std::size_t>(k - 1)])) << k;
    }
}

TEST(GameWithAWordList, TypedWordsAreHandedOverOnceTheTenthIsConfirmed) {
    // Collects each call, so a hand-over after an earlier word or a second one would show as an
    // extra entry.
    std::vector<WordList> confirmed;
    GameOptions options{.words = std::nullopt,
                        .wordsConfirmed = [&](const WordList& words) { confirmed.push_back(words); }};
    // The tenth word is first refused with "n", then typed again.
    WordList words = sampleWords();
    Text keys = "Ann\n1\n ";
    for (std::size_t k = 0; k < words.size(); ++k) {
        // Index 9 is the tenth word. A hand-over before its y would carry wrong in the last place
        // and fail the comparison at the end.
        keys += (k == 9 ? "wrong\nn\n" : "") + words[k] + "\ny\n";
    }
    GamePlay play(keys + " " + testKeys(words, "0"), options);
    EXPECT_EQ(play.exitCode(), 0);
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0], words);
}

} // namespace
} // namespace quillabee::testing
