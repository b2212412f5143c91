/*
 * Checks how a run ends: by the break key, by quitting from the end menu, and not by keys that
 * carry no character. Two tests drive the host directly, as they need keys that a plain string
 * cannot hold. Endings are read from the back of the hold list, where "exit" is last and the final
 * screen stands just before it.
 */
#include <gtest/gtest.h>

#include "game/game_play.h"
#include "game/program.h"

namespace quillabee::testing {
namespace {

TEST(Program, BreakKeyStopsTheGameAndAKeyEndsIt) {
    TestHost host;
    host.typeText("bo");
    host.typeBreak();
    // Typed for the "Hit any key" wait that follows the break, not for the name.
    host.typeText("k");
    EXPECT_EQ(runProgram(host, DrawingPace::none()), 0);
    ASSERT_GE(host.holds.size(), 2u);
    // The size was checked first, as subtracting 2 from a shorter list would wrap.
    const Hold& message = host.holds[host.holds.size() - 2];
    EXPECT_EQ(message.what, "waitAnyKey");
    EXPECT_EQ(rowOf(message, 13), at(3, "What is your Name: bo"));
    EXPECT_EQ(rowOf(message, 14), "*Break*");
    EXPECT_EQ(rowOf(message, 15), "Hit any key to return to system");
    EXPECT_EQ(host.holds.back().what, "exit");
    EXPECT_GE(host.silenceCount, 1);
}

TEST(Program, QuittingSilencesTheSpeakerAfterTheClosingScreen) {
    WordList words = sampleWords();
    GamePlay game(startKeys("bob", "1", words) + testKeys(words, "0"));
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_GE(game.host().silenceCount, 1);
    ASSERT_GE(game.holds().size(), 2u);
    const Hold& closing = game.hold(game.holds().size() - 2);
    EXPECT_EQ(closing.frame.mode, ScreenMode::Mode640);
    // The closing line ends in a blank, which rowOf trims, so the expected text has none.
    EXPECT_EQ(rowOf(closing, 2), at(24, " T H A N K S  F O R  P L A Y I N G"));
    EXPECT_EQ(game.holds().back().what, "exit");
}

// Keys without a character (arrows, function keys) at every kind of wait: ignored or refused
// by the line, dropped by a key wait, never the end of the game.
TEST(Program, KeysWithoutACharacterNeverStopTheGame) {
    constexpr Key kF1{0, 59};
    constexpr Key kUp{0, scan::kUp};
    TestHost host;
    // Puts an arrow and a function key in front of every line, so each line prompt meets both
    // before its text.
    auto line = [&](std::string_view text) {
        host.typeKey(kUp);
        host.typeKey(kF1);
        host.typeText(text);
        host.typeText("\n");
    };
    line("bob");
    line("1");
    // Takes the place of the blank that startKeys types at this screen.
    host.typeKey(kF1); // instructions
    for (const Text& word : sampleWords()) {
        line(word);
        line("y");
    }
    host.typeKey(Key{0, scan::kLeft}); // ready screen
    for (const Text& word : sampleWords()) {
        line(word);
    }
    host.typeKey(kF1); // review
    line("0");
    EXPECT_EQ(runProgram(host, DrawingPace::none()), 0);
    bool perfect = false;
    for (const Hold& h : host.holds) {
        // A perfect score shows that the extra keys spoiled no answer; it is looked for in all
        // holds, as its position does not matter.
        perfect = perfect || shows(h, 1, 28, " P E R F E C T  S C O R E");
    }
    EXPECT_TRUE(perfect);
}

} // namespace
} // namespace quillabee::testing
