/*
 * Plays scripted games to check the word-entry half: the instructions, the ten questions with
 * their confirmations, and the ready screen. The keys follow the order in which the game reads
 * them: the name, the menu choice, a key for the instructions, a word and a reply for each of the
 * ten, and a key for the ready screen. Tests that need an unusual line or reply write this text by
 * hand, then search the recorded holds for what was on screen at a read.
 */
#include <gtest/gtest.h>

#include "game/game_play.h"

namespace quillabee::testing {
namespace {

TEST(EntryScreens, InstructionsAndReadyScreenStandAsLaidOut) {
    GamePlay game(startKeys("Alice", "1"));
    auto instructions = game.find("waitAnyKey", 8, 7, "Type in your Spelling Words,");
    ASSERT_TRUE(instructions);
    const Hold& first = game.hold(*instructions);
    EXPECT_EQ(rowOf(first, 4), at(19, "Alice"));
    // Centred on 40 columns: these 28 characters leave 6 blanks and start in column 7, and the 26
    // on row 12 leave 7 and start in column 8.
    EXPECT_EQ(rowOf(first, 8), at(7, "Type in your Spelling Words,"));
    EXPECT_EQ(rowOf(first, 12), at(8, "with the CORRECT SPELLING!"));
    EXPECT_EQ(rowOf(first, 13), at(17, "----------------"));
    EXPECT_EQ(rowOf(first, 23), "Press any key to continue");
    EXPECT_EQ(first.frame.cursorRow, 24);

    auto ready = game.find("waitAnyKey", 3, 19, "Okay", *instructions + 1);
    ASSERT_TRUE(ready);
    const Hold& last = game.hold(*ready);
    EXPECT_EQ(rowOf(last, 5), at(19, "Alice"));
    // 27 characters: 6.5 rounds to 6 blanks; 32 characters: 4 blanks.
    EXPECT_EQ(rowOf(last, 10), at(7, "Lets Do Your Spelling Words"));
    EXPECT_EQ(rowOf(last, 20), at(5, "Press Any Key To Start Your Test"));
}

TEST(WordEntry, EachWordIsAskedInTheBoxAndShownBack) {
    constexpr std::string_view kPrompts[] = {
        "The First word? : ", "The SECOND word? : ", "The THIRD word? : ",   "The FOURTH word? : ",
        "The FIFTH word? : ", "The SIXTH word? : ",  "The SEVENTH word? : ", "The EIGHTH word? : ",
        "The NINTH word? : ", "The TENTH word? : "};
    WordList words = sampleWords();
    words[0] = "elephant";
    GamePlay game(startKeys("bob", "1", words), true);
    // Moves past each confirmation, so the questions must come in order and a screen of an earlier
    // word cannot match.
    std::size_t from = 0;
    for (std::size_t k = 0; k < words.size(); ++k) {
        SCOPED_TRACE(k + 1);
        auto asked = game.find("readLine", 13, 2, kPrompts[k], from);
        ASSERT_TRUE(asked);
        const Hold& box = game.hold(*asked);
        EXPECT_EQ(box.row(13), padded(box, 2, kPrompts[k]));
        EXPECT_TRUE(blankBut(box, 13));
        // The band between the two frames is filled with 12 while words are typed in.
        EXPECT_EQ(box.frame.pixels.at(76 * 320 + 2), 12);
        EXPECT_EQ(box.frame.pixels.at(100 * 320 + 160), 0);

        // Only the second question has a leading blank.
        std::string_view question = k == 1 ? " Is this correct y/n? " : "Is this correct y/n? ";
        auto confirm = game.find("readLine", 16, 10, question, *asked + 1);
        ASSERT_TRUE(confirm);
        const Hold& back = game.hold(*confirm);
        EXPECT_EQ(back.row(16), padded(back, 10, question));
        EXPECT_EQ(back.frame.cursorRow, 16);
        // The cursor waits right after the question: 21 characters from column 10 end in column
        // 30, so it stands at 31, and the leading blank of the second question moves it to 32.
        EXPECT_EQ(back.frame.cursorColumn, k == 1 ? 32 : 31);
        from = *confirm + 1;
    }
    auto firstBack = game.find("readLine", 16, 10, "Is this correct");
    ASSERT_TRUE(firstBack);
    // "elephant": 16 blanks; "cat": 18.5 rounds to 18.
    EXPECT_EQ(rowOf(game.hold(*firstBack), 10), at(17, "elephant"));
    // The leading blank keeps the first question from matching, since that one has its first
    // letter in column 10.
    auto secondBack = game.find("readLine", 16, 10, " Is this correct");
    ASSERT_TRUE(secondBack);
    EXPECT_EQ(rowOf(game.hold(*secondBack), 10), at(19, "dog"));
}

class ConfirmationReply : public ::testing::TestWithParam<const char*> {};

// Anything but "y" asks the word again, and the new typing replaces the old.
TEST_P(ConfirmationReply, OtherThanLowerCaseYAsksTheWordAgain) {
    // Built by hand to put the reply under test and a second word between the first word and its
    // y. Were the reply taken as a yes, cow would go to the second question and the first would be
    // asked once.
    Text keys = "bob\n1\n ";
    keys += "cat\n" + Text(GetParam()) + "\ncow\ny\n";
    WordList words = sampleWords();
    words[0] = "cow";
    for (std::size_t k = 1; k < words.size(); ++k) {
        keys += words[k] + "\ny\n";
    }
    keys += " " + testKeys(words, "0");
    GamePlay game(keys);
    EXPECT_EQ(game.findAll("readLine", 13, 2, "The First word? : ").size(), 2u);
    EXPECT_EQ(game.findAll("readLine", 13, 2, "The SECOND word? : ").size(), 1u);
    auto review = game.find("waitAnyKey", 1, 1, "Review your words below");
    ASSERT_TRUE(review);
    EXPECT_EQ(rowOf(game.hold(*review), 3), "cow           cow");
}

INSTANTIATE_TEST_SUITE_P(Replies, ConfirmationReply, ::testing::Values("Y", "yes", "", "n", " Y", "yy"));

TEST(WordEntry, EmptyWordIsKeptAndAnEmptyAnswerMatchesIt) {
    WordList words = sampleWords();
    words[0] = "";
    GamePlay game(startKeys("bob", "1", words) + testKeys(words, "0"));
    auto back = game.find("readLine", 16, 10, "Is this correct y/n? ");
    ASSERT_TRUE(back);
    // Row 10, where the word is shown back, has to be blank as well.
    EXPECT_TRUE(blankBut(game.hold(*back), 16));
    auto perfect = game.find("", 1, 28, " P E R F E C T  S C O R E");
    EXPECT_TRUE(perfect);
}

TEST(WordEntry, CommaIsRefusedUnlessQuoted) {
    // No reply follows the first line, because its comma is refused before the y/n question comes.
    // The quotes let the comma through on the second try.
    Text keys = "bob\n1\n cat, dog\n\"cat, dog\"\ny\n";
    WordList words = sampleWords();
    for (std::size_t k = 1; k < words.size(); ++k) {
        keys += words[k] + "\ny\n";
    }
    // The keys end at the ready screen, so this test checks the entry screens and not the exit
    // code.
    GamePlay game(keys + " ");
    auto redo = game.find("readLine", 14, 1, "Redo from start");
    ASSERT_TRUE(redo);
    const Hold& again = game.hold(*redo);
    EXPECT_EQ(rowOf(again, 13), at(2, "The First word? : cat, dog"));
    EXPECT_EQ(rowOf(again, 15), "The First word? :");
    auto back = game.find("readLine", 16, 10, "Is this correct y/n? ");
    ASSERT_TRUE(back);
    // Stored without its quotes: 8 characters, 16 blanks.
    EXPECT_EQ(rowOf(game.hold(*back), 10), at(17, "cat, dog"));
}

} // namespace
} // namespace quillabee::testing
