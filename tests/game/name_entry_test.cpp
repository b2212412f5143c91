/*
 * Follows the start of a game from the credits to an accepted name. Names are typed as whole
 * lines; an accepted one is recognized by a silent speaker and a single name prompt, a refused one
 * by one bell and a second prompt. What was stored is read from the instructions screen, so those
 * runs also type "1" at the menu to get that far.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

#include "game/game_play.h"

namespace quillabee::testing {
namespace {

// Other sounds are recorded in the same list, so only those of the bell kind are counted.
int bellCount(const TestHost& host) {
    return static_cast<int>(std::count_if(host.sounds.begin(), host.sounds.end(), [](const auto& record) {
        return record.kind == Sound::Kind::Bell;
    }));
}

constexpr std::string_view kNamePrompt = "What is your Name: ";

// The title is not held: it stays until the name screen replaces it.
TEST(StartUp, CreditsLeadToTheYellowNameScreen) {
    GamePlay game("bob\n");
    auto credits = game.find("waitSeconds(4)", 12, 35, "Quillabee");
    // An empty result is unequal to 0 as well, so this both proves that the credits are the very
    // first hold and makes the later dereferences valid.
    ASSERT_EQ(credits, 0u);
    EXPECT_EQ(game.hold(*credits).frame.mode, ScreenMode::Mode640);
    EXPECT_TRUE(shows(game.hold(*credits), 14, 32, "By - Orrinvale"));

    auto name = game.find("readLine", 13, 3, kNamePrompt);
    ASSERT_TRUE(name);
    EXPECT_GT(*name, *credits);
    const Hold& screen = game.hold(*name);
    EXPECT_EQ(screen.frame.mode, ScreenMode::Mode320);
    EXPECT_EQ(screen.frame.foreground, 14);
    // Attribute 2 is shown as colour 6, which attribute 6 shows by default.
    EXPECT_EQ(screen.frame.palette[2], screen.frame.palette[6]);
    EXPECT_TRUE(blankBut(screen, 13));
    EXPECT_EQ(screen.frame.cursorRow, 13);
    // The prompt has 19 characters with its closing blank, so the cursor waits in column 3 + 19 =
    // 22.
    EXPECT_EQ(screen.frame.cursorColumn, 3 + static_cast<int>(kNamePrompt.size()));
}

TEST(StartUp, NameScreenIsFramedInColourNine) {
    GamePlay game("bob\n", true);
    auto name = game.find("readLine", 13, 3, kNamePrompt);
    ASSERT_TRUE(name);
    const Hold& screen = game.hold(*name);
    auto pixel = [&](int x, int y) { return screen.frame.pixels.at(static_cast<std::size_t>(y * 320 + x)); };
    // The four corners and the middle of each side, for a box from (5, 80) to (310, 120).
    for (auto [x, y] :
         {std::pair{5, 80}, {310, 80}, {5, 120}, {310, 120}, {160, 80}, {160, 120}, {5, 100}, {310, 100}}) {
        EXPECT_EQ(pixel(x, y), 9) << x << "," << y;
    }
    // One pixel outside the box is still background, above, below and to the left.
    EXPECT_EQ(pixel(160, 79), 0);
    EXPECT_EQ(pixel(160, 121), 0);
    EXPECT_EQ(pixel(4, 100), 0);
}

struct AcceptedName {
    const char* typed;
    const char* stored;
    int column; // where the instructions screen centres it on row 4
};

void PrintTo(const AcceptedName& name, std::ostream* out) {
    *out << '"' << name.typed << '"';
}

class NameAccepted : public ::testing::TestWithParam<AcceptedName> {};

TEST_P(NameAccepted, GoesStraightToTheMenu) {
    const AcceptedName& name = GetParam();
    GamePlay game(Text(name.typed) + "\n1\n");
    EXPECT_EQ(bellCount(game.host()), 0);
    EXPECT_EQ(game.findAll("readLine", 13, 3, kNamePrompt).size(), 1u);
    auto menu = game.find("readInteger", 20, 7, "? ");
    ASSERT_TRUE(menu);
    // Searching from the menu's index makes the order part of the check: name, menu, instructions.
    auto instructions = game.find("waitAnyKey", 8, 7, "Type in your Spelling Words,", *menu);
    ASSERT_TRUE(instructions);
    // Names of different length can share a column: "bob" leaves 18.5 blanks and "Alice" 17.5, and
    // both round to the even 18, hence column 19. "   bob" also gives 19, because its leading
    // blanks are not stored.
    EXPECT_EQ(rowOf(game.hold(*instructions), 4), at(name.column, name.stored));
}

// Columns: (40 - length) / 2 blanks, halves to even, plus one.
INSTANTIATE_TEST_SUITE_P(Names, NameAccepted,
                         ::testing::Values(AcceptedName{"bob", "bob", 19}, AcceptedName{"Alice", "Alice", 19},
                                           AcceptedName{"Y2K", "Y2K", 19}, AcceptedName{"Z", "Z", 21},
                                           AcceptedName{"z", "z", 21}, AcceptedName{"Zoe", "Zoe", 19},
                                           AcceptedName{"zack", "zack", 19},
                                           AcceptedName{"   bob", "bob", 19},
                                           AcceptedName{"\x90lodie", "\x90lodie", 18},
                                           AcceptedName{"\x99zlem", "\x99zlem", 19}));

class NameRefused : public ::testing::TestWithParam<const char*> {};

TEST_P(NameRefused, RingsTheBellAndAsksAgainOnAFreshScreen) {
    Text refused = GetParam();
    // The good name after the refused one lets the game go on, so the test can see that only "bob"
    // was stored.
    GamePlay game(refused + "\nbob\n1\n");
    EXPECT_EQ(bellCount(game.host()), 1);
    auto prompts = game.findAll("readLine", 13, 3, kNamePrompt);
    ASSERT_EQ(prompts.size(), 2u);
    const Hold& again = game.hold(prompts[1]);
    // The whole row is compared, without trimming: the prompt ends in a blank that rowOf would
    // remove, and leftovers of the refused text would show up behind it.
    EXPECT_EQ(again.row(13), padded(again, 3, kNamePrompt));
    EXPECT_TRUE(blankBut(again, 13));
    // The bell rings before the fresh screen waits.
    for (const auto& record : game.host().sounds) {
        if (record.kind == Sound::Kind::Bell) {
            // Equal times are allowed, since the fresh screen may be waiting at the very moment
            // the bell starts.
            EXPECT_LE(record.startSeconds, again.seconds);
        }
    }
    auto instructions = game.find("waitAnyKey", 8, 7, "Type in your Spelling Words,");
    ASSERT_TRUE(instructions);
    EXPECT_EQ(rowOf(game.hold(*instructions), 4), at(19, "bob"));
}

// A leading digit, the character that follows "Z" in ASCII, an empty line, a hyphen, and a line of
// two quotation marks.
INSTANTIATE_TEST_SUITE_P(Names, NameRefused, ::testing::Values("2pac", "[x", "", "-bob", "\"\""));

} // namespace
} // namespace quillabee::testing
