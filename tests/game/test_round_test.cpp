/*
 * Plays scripted games and checks the testing half: the prompts, the verdict on an answer, the
 * result screen and the review. A test builds one key text from startKeys and testKeys, gives it
 * to GamePlay and searches the recorded holds by kind of wait, row, column and text. The index of
 * one hold often starts or bounds the next search, which keeps screens of different words or tests
 * apart. The scoring test needs no game and calls scoreAnswers on a GameState directly.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "game/game_play.h"
#include "game/test_round.h"

namespace quillabee::testing {
namespace {

// Both banners are centred on 40 columns with halves rounded to even: these 16 characters leave 12
// blanks and start in column 13, and the 9 of kWrong leave 15.5, rounded to 16, and start in
// column 17.
constexpr std::string_view kVeryGood = "V E R Y  G O O D";
constexpr std::string_view kWrong = "W R O N G";

TEST(TestRound, EveryPromptStandsInTheRedBox) {
    constexpr std::string_view kPrompts[] = {
        "Spell word 1 (ONE): ",    "Spell word 2 (TWO) : ",   "Spell word 3 (THREE) : ",
        "Spell word 4 (FOUR) : ",  "Spell word 5 (FIVE) : ",  "Spell word 6 (SIX) : ",
        "Spell word 7 (SEVEN) : ", "Spell word 8 (EIGHT) : ", "Spell word 9 (NINE) : ",
        "Spell word 10 (TEN) : "};
    WordList words = sampleWords();
    GamePlay game(startKeys("bob", "1", words) + testKeys(words, "0"), true);
    for (int k = 1; k <= kWordCount; ++k) {
        SCOPED_TRACE(k);
        auto prompt = game.spellPrompt(k);
        ASSERT_TRUE(prompt);
        const Hold& box = game.hold(*prompt);
        EXPECT_EQ(box.row(13), padded(box, 2, kPrompts[k - 1]));
        EXPECT_TRUE(blankBut(box, 13));
        EXPECT_EQ(box.frame.foreground, 14);
        // A pixel's index is y * 320 + x. The point at y 76, x 2 lies in the band around the box,
        // which holds 4 during the test and 12 during word entry; the point at y 100, x 160 lies
        // inside and stays 0.
        EXPECT_EQ(box.frame.pixels.at(76 * 320 + 2), 4);
        EXPECT_EQ(box.frame.pixels.at(100 * 320 + 160), 0);
    }
}

struct Judged {
    const char* word;
    const char* typed;
    bool right;
    const char* stored; // the answer as the review shows it
    int wordColumn;     // where the feedback screen centres the word on row 3
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Judged. Without it a failing case would be printed as raw bytes.
void PrintTo(const Judged& judged, std::ostream* out) {
    *out << judged.word << " typed as \"" << judged.typed << '"';
}

class AnswerJudged : public ::testing::TestWithParam<Judged> {};

// The feedback screen shows the expected word on row 3, never the answer.
TEST_P(AnswerJudged, ByteForByteAfterTrimming) {
    const Judged& judged = GetParam();
    WordList words = sampleWords();
    words[0] = judged.word;
    // Copied after the first word is set, so the other nine answers stay right and the cases
    // differ in the first verdict alone.
    WordList answers = words;
    answers[0] = judged.typed;
    GamePlay game(startKeys("bob", "1", words) + testKeys(answers, "0"));
    auto prompt = game.spellPrompt(1);
    auto next = game.spellPrompt(2);
    ASSERT_TRUE(prompt && next);
    // The feedback screen: the one wait between the two prompts with a banner on row 1.
    auto feedback = game.find("waitSeconds", 1, 1, "", *prompt);
    // The empty search text also accepts waits with nothing on row 1, so these are passed over
    // here. The search resumes one past the hold just looked at, or it would find the same one
    // again.
    while (feedback && rowOf(game.hold(*feedback), 1).empty()) {
        feedback = game.find("waitSeconds", 1, 1, "", *feedback + 1);
    }
    ASSERT_TRUE(feedback && *feedback < *next);
    const Hold& screen = game.hold(*feedback);
    EXPECT_EQ(screen.frame.mode, ScreenMode::Mode320);
    EXPECT_EQ(rowOf(screen, 1), judged.right ? at(13, kVeryGood) : at(17, kWrong));
    EXPECT_EQ(rowOf(screen, 3), at(judged.wordColumn, judged.word));

    auto review = game.find("waitAnyKey", 1, 1, "Review your words below");
    ASSERT_TRUE(review);
    // The review starts the answer in column 15, so cat is followed by 11 blanks and ice cream by
    // 5. A case word longer than 14 characters would make the unsigned subtraction wrap round.
    EXPECT_EQ(rowOf(game.hold(*review), 3),
              Text(judged.word) + std::string(14 - Text(judged.word).size(), ' ') + judged.stored);
}

// (40 - length) / 2 blanks, halves to even: 3 letters get 18, 9 letters get 16.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerJudged,
    ::testing::Values(Judged{"cat", "cat", true, "cat", 19}, Judged{"cat", "Cat", false, "Cat", 19},
                      Judged{"cat", "   cat   ", true, "cat", 19}, Judged{"cat", "\tcat", true, "cat", 19},
                      Judged{"cat", "\"cat\"", true, "cat", 19}, Judged{"cat", "ca", false, "ca", 19},
                      Judged{"cat", "cats", false, "cats", 19},
                      Judged{"ice cream", "ice cream", true, "ice cream", 17},
                      Judged{"ice cream", "ice  cream", false, "ice  cream", 17},
                      Judged{"B\x84r", "B\x84r", true, "B\x84r", 19},
                      Judged{"B\x84r", "Bar", false, "Bar", 19}));

TEST(TestRound, CommaInAnAnswerIsRefusedBelowTheBoxBeforeItIsJudged) {
    WordList words = sampleWords();
    WordList answers = words;
    // One answer made of two typed lines: the first is refused for its comma and the second is
    // read at the repeated prompt.
    answers[0] = "cat, dog\ncat";
    GamePlay game(startKeys("bob", "1", words) + testKeys(answers, "0"));
    auto redo = game.find("readLine", 14, 1, "Redo from start");
    ASSERT_TRUE(redo);
    EXPECT_EQ(rowOf(game.hold(*redo), 13), at(2, "Spell word 1 (ONE): cat, dog"));
    EXPECT_EQ(rowOf(game.hold(*redo), 15), "Spell word 1 (ONE):");
    auto next = game.spellPrompt(2);
    ASSERT_TRUE(next);
    // One feedback screen only, and it is the right one.
    EXPECT_EQ(game.findAll("waitSeconds", 1, 13, kVeryGood, *redo).size(), 10u);
    EXPECT_FALSE(game.find("waitSeconds", 1, 17, kWrong));
}

struct ResultCase {
    int right;
    int row;
    int column;
    // The banners for 9 and 8 right differ by one leading blank, so their first letters stand in
    // columns 35 and 34.
    const char* banner;
};

void PrintTo(const ResultCase& result, std::ostream* out) {
    *out << result.right << " right";
}

class ResultScreen : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultScreen, ScorePicksTheScreen) {
    const ResultCase& result = GetParam();
    WordList words = sampleWords();
    GamePlay game(startKeys("bob", "1", words) + testKeys(answersWithRight(words, result.right), "0"));
    auto review = game.find("waitAnyKey", 1, 1, "Review your words below");
    auto last = game.spellPrompt(10);
    ASSERT_TRUE(review && last);
    auto shown = game.lastBefore(*review, "waitSeconds");
    ASSERT_TRUE(shown);
    const Hold& screen = game.hold(*shown);
    EXPECT_EQ(screen.frame.mode, ScreenMode::Mode640);
    EXPECT_EQ(rowOf(screen, result.row), at(result.column, result.banner));
    // No other result screen comes between the last answer and the review.
    int otherRow = result.row == 1 ? 4 : 1;
    // Holds in Mode320, such as the tenth feedback screen, are passed over. In Mode640 the
    // banner's row may be empty but may not hold another banner, and the row used by the other
    // kind of result, 4 or 1, stays blank.
    for (std::size_t i = *last; i < *review; ++i) {
        const Hold& h = game.hold(i);
        if (h.frame.mode == ScreenMode::Mode640) {
            std::string banner = rowOf(h, result.row);
            EXPECT_TRUE(banner.empty() || banner == at(result.column, result.banner)) << banner;
            EXPECT_EQ(rowOf(h, otherRow), "");
        }
    }
}

// showTooFew prints the number with a blank on either side.
INSTANTIATE_TEST_SUITE_P(Scores, ResultScreen,
                         ::testing::Values(ResultCase{10, 1, 28, " P E R F E C T  S C O R E"},
                                           ResultCase{9, 1, 34, " G O O D  J O B"},
                                           ResultCase{8, 1, 34, "G O O D  J O B"},
                                           ResultCase{7, 4, 26, "Sorry bob, only  7  correct"},
                                           ResultCase{0, 4, 26, "Sorry bob, only  0  correct"}));

TEST(TestCycle, RetestKeepsNameAndWordsAndOverwritesEveryAnswer) {
    WordList words = sampleWords();
    WordList wrong;
    wrong.fill("x");
    // One set of start keys serves two tests. A retest that asked for the name or the words again
    // would swallow answers as its input, and the remaining keys would fall out of step.
    GamePlay game(startKeys("Zoe", "1", words) + testKeys(words, "2") + testKeys(wrong, "0"));
    EXPECT_EQ(game.exitCode(), 0);
    auto reviews = game.findAll("waitAnyKey", 1, 1, "Review your words below");
    ASSERT_EQ(reviews.size(), 2u);
    const Hold& second = game.hold(reviews[1]);
    for (std::size_t k = 0; k < words.size(); ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(rowOf(second, 2 * static_cast<int>(k) + 3),
                  words[k] + std::string(14 - words[k].size(), ' ') + "x");
    }
    auto tooFew = game.find("", 4, 26, "Sorry Zoe, only  0  correct", reviews[0]);
    EXPECT_TRUE(tooFew);
    // The second test asks the same words: each wrong answer's screen shows the stored word.
    auto wrongs = game.findAll("waitSeconds", 1, 17, kWrong, reviews[0]);
    ASSERT_EQ(wrongs.size(), 10u);
    EXPECT_EQ(rowOf(game.hold(wrongs[9]), 3), at(19, "caf\x82"));
}

// Each flag is set afresh by the exact rule, and the score is their sum: flags and a score
// left from an earlier test do not count.
TEST(Scoring, FlagsEachAnswerAndSumsTheFlags) {
    // The second, fifth, seventh and tenth answers are another word, a cut word, a lengthened word
    // and one with a doubled blank, which leaves 6 right. Old flags left standing would give a
    // score of 10, and adding to the old score would give 16.
    GameState state;
    state.words = {"cat", "dog", "sun", "tree", "fish", "milk", "bird", "rain", "caf\x82", "a b"};
    state.answers = {"cat", "Cat", "sun", "tree", "fis", "milk", "birds", "rain", "caf\x82", "a  b"};
    state.correct.fill(1);
    state.score = 10;
    scoreAnswers(state);
    EXPECT_EQ(state.correct, (std::array<int, kWordCount>{1, 0, 1, 1, 0, 1, 0, 1, 1, 0}));
    EXPECT_EQ(state.score, 6);
}

} // namespace
} // namespace quillabee::testing
