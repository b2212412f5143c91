/*
 * Checks what both menus do with a typed choice, by playing whole games and looking at the holds
 * around each spelling prompt. The parameterized cases pair the typed lines with the number of
 * redraws and the expected outcome. A shared helper then compares the hold just before each
 * prompt, and the time between the two, with that outcome. It relies on all answers being right,
 * so both suites type the sample words back as answers.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "game/game_play.h"

namespace quillabee::testing {
namespace {

// A blank pause differs from nothing by its length: two seconds of empty screen against no time at
// all.
enum class Shown { Nothing, Word, BlankPause };

// What the pupil sees before the spelling prompt of word `k` in test `test`, when every
// answer so far was right (so each word but the first follows a 2.9-second feedback screen).
void expectBeforePrompt(const GamePlay& game, int k, int test, Shown shown, const Text& word) {
    // Names the word and test in each failure, since the helper is called from loops and its own
    // line numbers would not tell the calls apart.
    SCOPED_TRACE("word " + std::to_string(k) + " of test " + std::to_string(test));
    auto prompt = game.spellPrompt(k, test);
    ASSERT_TRUE(prompt);
    // The hold before the prompt is read next; at index 0 the subtraction would wrap.
    ASSERT_GT(*prompt, 0u);
    const Hold& before = game.hold(*prompt - 1);
    // Time from the start of the previous hold to the prompt, so it measures how long that screen
    // stood.
    double waited = game.hold(*prompt).seconds - before.seconds;
    switch (shown) {
    case Shown::Nothing:
        // Two forms are accepted here: a blank hold that lasts no time, or no such hold, in which
        // case the previous screen itself comes directly before the prompt. For word 1 that is a
        // key wait, for later words the praise screen.
        if (blankBut(before, 0)) {
            EXPECT_NEAR(waited, 0, 1e-9); // a pause of no time
        } else if (k == 1) {
            EXPECT_EQ(before.what, "waitAnyKey");
            EXPECT_NEAR(waited, 0, 1e-9);
        } else {
            EXPECT_TRUE(shows(before, 1, 13, "V E R Y  G O O D"));
            EXPECT_NEAR(waited, 2.9, 0.06);
        }
        break;
    case Shown::Word:
        EXPECT_TRUE(before.what.starts_with("waitSeconds"));
        EXPECT_EQ(rowOf(before, 13), at(17, word));
        // Together with the row check this says that the word stands alone on the screen.
        EXPECT_TRUE(blankBut(before, 13));
        EXPECT_EQ(before.frame.foreground, 14); // the feedback screens leave white behind
        EXPECT_NEAR(waited, 2.0, 0.06);
        break;
    case Shown::BlankPause:
        EXPECT_TRUE(before.what.starts_with("waitSeconds"));
        EXPECT_TRUE(blankBut(before, 0));
        EXPECT_NEAR(waited, 2.0, 0.06);
        break;
    }
}

struct FirstMenuCase {
    const char* lines;
    // How many times the menu is drawn again because a number was refused.
    int redraws;
    Shown shown;
};

void PrintTo(const FirstMenuCase& menu, std::ostream* out) {
    *out << '"' << menu.lines << '"';
}

class FirstMenu : public ::testing::TestWithParam<FirstMenuCase> {};

TEST_P(FirstMenu, ChoiceDecidesWhatIsShownBeforeEachPrompt) {
    const FirstMenuCase& menu = GetParam();
    WordList words = sampleWords();
    GamePlay game(startKeys("bob", menu.lines) + testKeys(words, "0"));
    // The end menu has its FINAL TEST line on row 10, so asking for row 5 finds the first menu
    // only.
    auto menus = game.findAll("readInteger", 5, 5, " (1). FINAL TEST");
    // One hold for the first drawing and one for each refusal: "3\n1" has one redraw and so two
    // holds.
    ASSERT_EQ(menus.size(), static_cast<std::size_t>(menu.redraws + 1));
    for (std::size_t i : menus) {
        const Hold& screen = game.hold(i);
        EXPECT_EQ(rowOf(screen, 10), at(5, " (2). PRACTICE TEST"));
        EXPECT_EQ(rowOf(screen, 20), at(7, "?"));
        EXPECT_EQ(screen.frame.cursorRow, 20);
        // The question mark is in column 7 and a blank follows it, which leaves the cursor in
        // column 9.
        EXPECT_EQ(screen.frame.cursorColumn, 9);
    }
    for (int k = 1; k <= kWordCount; ++k) {
        expectBeforePrompt(game, k, 1, menu.shown, words[static_cast<std::size_t>(k - 1)]);
    }
    EXPECT_EQ(game.exitCode(), 0);
}

// The edges of the choice: "1.5" acts as 2, an empty line acts as 0, and 0 is accepted with a
// blank pause. Only 3 and -1 bring the menu back.
INSTANTIATE_TEST_SUITE_P(
    Choices, FirstMenu,
    ::testing::Values(FirstMenuCase{"1", 0, Shown::Nothing}, FirstMenuCase{"2", 0, Shown::Word},
                      FirstMenuCase{"1.5", 0, Shown::Word}, FirstMenuCase{"0", 0, Shown::BlankPause},
                      FirstMenuCase{"", 0, Shown::BlankPause}, FirstMenuCase{"3\n1", 1, Shown::Nothing},
                      FirstMenuCase{"-1\n2", 1, Shown::Word}));

TEST(FirstMenu, FrameIsDrawnInColourFour) {
    // Pictures are kept because this test reads pixels; the other tests need only text rows.
    GamePlay game("bob\n", true);
    auto menu = game.find("readInteger", 5, 5, " (1). FINAL TEST");
    ASSERT_TRUE(menu);
    const Hold& screen = game.hold(*menu);
    // Pixels are stored row by row, 320 to a row: (155, 11) is at 11 * 320 + 155 = 3675.
    auto pixel = [&](int x, int y) { return screen.frame.pixels.at(static_cast<std::size_t>(y * 320 + x)); };
    for (auto [x, y] :
         {std::pair{10, 10}, {300, 10}, {300, 180}, {10, 180}, {155, 10}, {300, 95}, {155, 180}, {10, 95}}) {
        EXPECT_EQ(pixel(x, y), 4) << x << "," << y;
    }
    // Directly under the top edge the background shows, so the line is one pixel thick there.
    EXPECT_EQ(pixel(155, 11), 0);
}

TEST(FirstMenu, AWordIsRefusedBelowWithoutARedraw) {
    GamePlay game("bob\nabc\n1\n");
    auto menus = game.findAll("readInteger", 5, 5, " (1). FINAL TEST");
    // The refusal leaves the menu text standing, so the second wait matches the same search
    // although nothing was redrawn.
    ASSERT_EQ(menus.size(), 2u);
    const Hold& again = game.hold(menus[1]);
    EXPECT_EQ(rowOf(again, 20), at(7, "? abc"));
    EXPECT_EQ(rowOf(again, 21), "Redo from start");
    // The new question mark starts in column 1, unlike the first one, which the menu places in
    // column 7.
    EXPECT_EQ(rowOf(again, 22), "?");
    EXPECT_EQ(again.frame.cursorRow, 22);
    // Reaching the instructions shows that the "1" typed on the lower line was taken as the
    // choice.
    auto instructions = game.find("waitAnyKey", 8, 7, "Type in your Spelling Words,");
    EXPECT_TRUE(instructions);
}

enum class After { Quit, FinalTest, PracticeTest };

struct EndMenuCase {
    const char* lines;
    int redraws;
    After after;
};

void PrintTo(const EndMenuCase& menu, std::ostream* out) {
    *out << '"' << menu.lines << '"';
}

class EndMenu : public ::testing::TestWithParam<EndMenuCase> {};

TEST_P(EndMenu, ChoiceQuitsOrTestsTheSameWordsAgain) {
    const EndMenuCase& menu = GetParam();
    WordList words = sampleWords();
    Text keys = startKeys("bob", "2") + testKeys(words, menu.lines);
    if (menu.after != After::Quit) {
        // A second test needs its own ten answers and a final "0" to quit. The words are not typed
        // again, because the game keeps them.
        keys += testKeys(words, "0");
    }
    GamePlay game(keys);
    EXPECT_EQ(game.exitCode(), 0);
    auto menus = game.findAll("readInteger", 5, 5, " (0). Quit");
    // At least, not exactly: when another test follows, it ends with an end menu of its own, which
    // matches too.
    ASSERT_GE(menus.size(), static_cast<std::size_t>(menu.redraws + 1));
    const Hold& first = game.hold(menus[0]);
    EXPECT_EQ(rowOf(first, 5), at(5, " (0). Quit"));
    EXPECT_EQ(rowOf(first, 10), at(5, " (1). FINAL TEST"));
    EXPECT_EQ(rowOf(first, 15), at(5, " (2). PRACTICE TEST"));
    EXPECT_EQ(rowOf(first, 20), at(7, "?"));

    // The holds of the first end menu come first, so entry `redraws` is the one where the accepted
    // choice was typed. With "3\n1" that is entry 1.
    std::size_t lastMenu = menus[static_cast<std::size_t>(menu.redraws)];
    if (menu.after == After::Quit) {
        EXPECT_EQ(menus.size(), static_cast<std::size_t>(menu.redraws + 1));
        EXPECT_FALSE(game.spellPrompt(1, 2));
        // The empty kind accepts whatever sort of hold the closing screen is, starting from the
        // accepted choice.
        auto closing = game.find("", 2, 24, " T H A N K S  F O R  P L A Y I N G ", lastMenu);
        ASSERT_TRUE(closing);
        EXPECT_EQ(game.hold(*closing).frame.mode, ScreenMode::Mode640);
        EXPECT_EQ(game.holds().back().what, "exit");
        return;
    }
    auto prompt = game.spellPrompt(1, 2);
    ASSERT_TRUE(prompt);
    EXPECT_GT(*prompt, lastMenu);
    for (int k = 1; k <= kWordCount; ++k) {
        expectBeforePrompt(game, k, 2, menu.after == After::FinalTest ? Shown::Nothing : Shown::Word,
                           words[static_cast<std::size_t>(k - 1)]);
    }
}

// Here 0 and an empty line quit, while in the first menu they start a test. Refused numbers and
// "1.5" behave as they do there.
INSTANTIATE_TEST_SUITE_P(
    Choices, EndMenu,
    ::testing::Values(EndMenuCase{"0", 0, After::Quit}, EndMenuCase{"", 0, After::Quit},
                      EndMenuCase{"3\n0", 1, After::Quit}, EndMenuCase{"-1\n0", 1, After::Quit},
                      EndMenuCase{"1", 0, After::FinalTest}, EndMenuCase{"2", 0, After::PracticeTest},
                      EndMenuCase{"3\n1", 1, After::FinalTest}, EndMenuCase{"1.5", 0, After::PracticeTest}));

} // namespace
} // namespace quillabee::testing
