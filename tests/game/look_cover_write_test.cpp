#include <gtest/gtest.h>

#include <vector>

#include "game/game_play.h"
#include "game/test_rows.h"
#include "screens/framed_prompt.h"

namespace quillabee::testing {
namespace {

constexpr std::string_view kLook = "L O O K";
constexpr std::string_view kCover = "C O V E R  A N D  W R I T E";
constexpr std::string_view kRetype = "Write the word :"; // its trailing blank as rowOf leaves it
constexpr std::string_view kGap = "\xF9";

struct Played {
    std::vector<results::ResultRow> rows;
};

GameOptions lookCoverWrite(Played& played, Capitals capitals = Capitals::Exact) {
    GameOptions options;
    options.lookCoverWrite = true;
    options.capitals = capitals;
    options.testFinished = [&played](const GameState& state, int test) {
        std::vector<results::ResultRow> rows = rowsOfTest(state, test, "2026-01-05T10:00:00+00:00", "");
        played.rows.insert(played.rows.end(), rows.begin(), rows.end());
    };
    return options;
}

// The holds from `from` to `to` whose banner on row 1 is `banner` (centred).
std::vector<std::size_t> screensWith(const GamePlay& game, std::string_view banner, std::size_t from,
                                     std::size_t to) {
    std::vector<std::size_t> found;
    for (std::size_t i = from; i < to; ++i) {
        if (rowOf(game.hold(i), 1) == centred(banner)) {
            found.push_back(i);
        }
    }
    return found;
}

// Word 1 "letter" missed as "leter", retyped wrong as "lettr", then right: two comparisons, two
// covered prompts, then word 2. The first answer alone is kept and scored.
TEST(LookCoverWrite, AMissedWordIsComparedAndWrittenAgainUntilRightThenTheNextWord) {
    for (const char* mode : {"1", "2"}) {
        SCOPED_TRACE(mode);
        WordList words = sampleWords();
        words[0] = "letter";
        WordList answers = words;
        answers[0] = "leter\n lettr\n letter"; // the answer, then each comparison's key and retype
        Played played;
        GamePlay game(startKeys("Ann", mode, words) + testKeys(answers, "0"), lookCoverWrite(played), true);
        ASSERT_EQ(game.exitCode(), 0);
        auto first = game.spellPrompt(1);
        auto second = game.spellPrompt(2);
        ASSERT_TRUE(first && second);

        std::vector<std::size_t> looks = screensWith(game, kLook, *first, *second);
        std::vector<std::size_t> covers = screensWith(game, kCover, *first, *second);
        ASSERT_EQ(looks.size(), 2U);
        ASSERT_EQ(covers.size(), 2U);
        EXPECT_LT(looks[0], covers[0]);
        EXPECT_LT(covers[0], looks[1]);
        EXPECT_LT(looks[1], covers[1]);
        // The comparison follows the feedback screen.
        auto wrong = game.lastBefore(looks[0], "waitSeconds(3)");
        ASSERT_TRUE(wrong);
        EXPECT_GT(*wrong, *first);

        const Hold& look = game.hold(looks[0]);
        EXPECT_EQ(look.what, "waitAnyKey");
        EXPECT_EQ(look.frame.mode, ScreenMode::Mode320);
        // The missing letter is the first t: a gap in the answer, ^ beneath it.
        EXPECT_EQ(rowOf(look, 7), at(3, "Word   l e t t e r"));
        EXPECT_EQ(rowOf(look, 8), at(3, "Typed  l e " + std::string(kGap) + " t e r"));
        EXPECT_EQ(rowOf(look, 9), at(14, "^"));
        // The word is not in the retype's picture; the missing letter of "lettr" is the e.
        const Hold& again = game.hold(looks[1]);
        EXPECT_EQ(rowOf(again, 8), at(3, "Typed  l e t t " + std::string(kGap) + " r"));
        EXPECT_EQ(rowOf(again, 9), at(18, "^"));
        for (std::size_t cover : covers) {
            const Hold& covered = game.hold(cover);
            EXPECT_EQ(covered.what, "readLine");
            EXPECT_EQ(rowOf(covered, 13), at(2, kRetype));
            EXPECT_EQ(covered.frame.pixels.at(76 * 320 + 2), 4); // the test prompt's red band
            for (int row = 2; row <= 25; ++row) {
                EXPECT_EQ(rowOf(covered, row).find("letter"), std::string::npos) << row;
            }
        }

        ASSERT_EQ(played.rows.size(), 10U);
        EXPECT_EQ(played.rows[0].typed, "leter");
        EXPECT_FALSE(played.rows[0].right);
        for (std::size_t k = 1; k < played.rows.size(); ++k) {
            EXPECT_TRUE(played.rows[k].right) << k;
        }
        // The result screen counts the first answer: nine right.
        EXPECT_TRUE(game.find("waitSeconds", 1, 1, "", *second).has_value());
        auto review = game.find("waitAnyKey", 1, 1, "Review your words below");
        ASSERT_TRUE(review);
        EXPECT_EQ(rowOf(game.hold(*review), 3), "letter        le" + std::string(kGap) + "ter");
        EXPECT_EQ(rowOf(game.hold(*review), 4), at(17, "^"));
        EXPECT_EQ(rowOf(game.hold(*review), 5), "dog           dog");
    }
}

// With speech, the word is said again as it is covered.
TEST(LookCoverWrite, TheCoveredWordIsSaidAgain) {
    WordList words = sampleWords();
    WordList answers = words;
    answers[1] = "dgo\n dog";
    Played played;
    GamePlay game(startKeys("Ann", "1", words) + testKeys(answers, "0"), lookCoverWrite(played));
    ASSERT_EQ(game.exitCode(), 0);
    auto second = game.spellPrompt(2);
    auto third = game.spellPrompt(3);
    ASSERT_TRUE(second && third);
    std::vector<std::size_t> covers = screensWith(game, kCover, *second, *third);
    ASSERT_EQ(covers.size(), 1U);
    bool said = false;
    for (const TestHost::SpeechRecord& spoken : game.host().spoken) {
        said = said || (spoken.holdsBefore == covers[0] && spoken.text == "dog");
    }
    EXPECT_TRUE(said);
    // A swap is one sign beneath both letters.
    auto look = game.lastBefore(covers[0], "waitAnyKey");
    ASSERT_TRUE(look);
    EXPECT_EQ(rowOf(game.hold(*look), 9), at(12, "<->"));
}

// Every answer right: the option shows nothing new, hold for hold.
TEST(LookCoverWrite, RightAnswersPlayAsWithoutIt) {
    WordList words = sampleWords();
    Text keys = startKeys("Ann", "2", words) + testKeys(words, "0");
    Played played;
    GamePlay with(keys, lookCoverWrite(played), true);
    GamePlay without(keys, GameOptions{}, true);
    ASSERT_FALSE(with.holds().empty());
    ASSERT_FALSE(with.hold(0).frame.pixels.empty());
    ASSERT_EQ(with.holds().size(), without.holds().size());
    for (std::size_t i = 0; i < with.holds().size(); ++i) {
        EXPECT_EQ(with.hold(i).rows, without.hold(i).rows) << i;
        EXPECT_EQ(with.hold(i).frame.pixels, without.hold(i).frame.pixels) << i;
    }
}

// Without the option a missed word goes straight on, and the review is as it always was.
TEST(LookCoverWrite, WithoutItAMissedWordGoesStraightOn) {
    WordList words = sampleWords();
    WordList answers = words;
    answers[0] = "cta";
    GamePlay game(startKeys("Ann", "2", words) + testKeys(answers, "0"), GameOptions{});
    ASSERT_EQ(game.exitCode(), 0);
    EXPECT_TRUE(screensWith(game, kLook, 0, game.holds().size()).empty());
    auto review = game.find("waitAnyKey", 1, 1, "Review your words below");
    ASSERT_TRUE(review);
    EXPECT_EQ(rowOf(game.hold(*review), 3), "cat           cta");
    EXPECT_EQ(rowOf(game.hold(*review), 4), "");
}

// Capitals free: "Cat" for "cat" is right, and the capitals are not marked; a wrong letter
// beside a capital is.
TEST(CapitalsFree, CatForCatIsRightAndOnlyOtherLettersAreMarked) {
    WordList words = sampleWords();
    WordList answers = words;
    answers[0] = "Cat";
    answers[1] = "DOt\n dog";
    Played played;
    GamePlay game(startKeys("Ann", "1", words) + testKeys(answers, "0"),
                  lookCoverWrite(played, Capitals::Ignored));
    ASSERT_EQ(game.exitCode(), 0);
    ASSERT_EQ(played.rows.size(), 10U);
    EXPECT_TRUE(played.rows[0].right);
    EXPECT_TRUE(played.rows[0].capitalsFree);
    EXPECT_EQ(played.rows[0].typed, "Cat");
    EXPECT_FALSE(played.rows[1].right);
    auto second = game.spellPrompt(2);
    auto third = game.spellPrompt(3);
    ASSERT_TRUE(second && third);
    EXPECT_TRUE(screensWith(game, kLook, 0, *second).empty());
    std::vector<std::size_t> looks = screensWith(game, kLook, *second, *third);
    ASSERT_EQ(looks.size(), 1U);
    EXPECT_EQ(rowOf(game.hold(looks[0]), 9), at(14, "^"));

    // Exactly, as always: "Cat" is wrong.
    WordList capital = words;
    capital[0] = "Cat\n cat";
    Played exactCapital;
    GamePlay capitalGame(startKeys("Ann", "1", words) + testKeys(capital, "0"), lookCoverWrite(exactCapital));
    ASSERT_EQ(exactCapital.rows.size(), 10U);
    EXPECT_FALSE(exactCapital.rows[0].right);
    EXPECT_FALSE(exactCapital.rows[0].capitalsFree);
}

} // namespace
} // namespace quillabee::testing
