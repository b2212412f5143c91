#include <gtest/gtest.h>

#include "game/game_play.h"

namespace quillabee::testing {
namespace {

std::string zoned(std::string_view word, std::string_view answer) {
    return std::string(word) + std::string(14 - word.size(), ' ') + std::string(answer);
}

std::optional<std::size_t> reviewOf(const GamePlay& game) {
    for (std::size_t i = 0; i < game.holds().size(); ++i) {
        if (game.hold(i).what == "waitAnyKey" &&
            game.hold(i).row(23).starts_with("Press Any Key To Continue")) {
            return i;
        }
    }
    return std::nullopt;
}

TEST(Review, EachWordStandsBesideItsAnswerInTheSecondZone) {
    WordList words = sampleWords();
    WordList answers = answersWithRight(words, 7);
    GamePlay game(startKeys("bob", "1", words) + testKeys(answers, "0"));
    auto review = reviewOf(game);
    ASSERT_TRUE(review);
    const Hold& screen = game.hold(*review);
    EXPECT_EQ(screen.frame.mode, ScreenMode::Mode320);
    EXPECT_EQ(screen.frame.foreground, 14);
    std::vector<std::string> expected(25);
    expected[0] = "Review your words below";
    for (std::size_t k = 0; k < words.size(); ++k) {
        expected[2 * k + 2] = zoned(words[k], answers[k]);
    }
    expected[22] = "Press Any Key To Continue";
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(rowOf(screen, row), expected[static_cast<std::size_t>(row - 1)]) << "row " << row;
    }
    EXPECT_EQ(screen.frame.cursorRow, 24);
    EXPECT_EQ(screen.frame.cursorColumn, 1);
}

// A 14-letter word leaves no zone on its row and a 27-letter answer no room after column 15:
// both go to the next row, and the list then runs two rows past row 24, scrolling twice.
TEST(Review, LongLinesMoveTheListDownAndScrollIt) {
    WordList words = sampleWords();
    words[0] = "abcdefghijklmn";
    words[1] = "abcdefghijklm";
    WordList answers = words;
    answers[0] = "x";
    answers[1] = "y";
    answers[2] = "abcdefghijklmnopqrstuvwxyz!";
    GamePlay game(startKeys("bob", "1", words) + testKeys(answers, "0"));
    auto review = reviewOf(game);
    ASSERT_TRUE(review);
    const Hold& screen = game.hold(*review);
    // Lines as printed: title 1; word 1 on 3, its answer on 4; word 2 and answer on 6;
    // word 3 on 8, its answer on 9; word k from 4 on at 2k + 3; blank 24; "Press..." 25.
    // Two scrolls put line n on row n - 2.
    std::vector<std::string> expected(25);
    expected[0] = "abcdefghijklmn";
    expected[1] = "x";
    expected[3] = zoned("abcdefghijklm", "y");
    expected[5] = "sun";
    expected[6] = "abcdefghijklmnopqrstuvwxyz!";
    for (std::size_t k = 3; k < words.size(); ++k) {
        expected[2 * k + 2] = zoned(words[k], answers[k]);
    }
    expected[22] = "Press Any Key To Continue";
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(rowOf(screen, row), expected[static_cast<std::size_t>(row - 1)]) << "row " << row;
    }
}

} // namespace
} // namespace quillabee::testing
