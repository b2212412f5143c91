#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/game_play.h"
#include "game/program.h"
#include "host/virtual/key_script.h"

namespace quillabee::testing {
namespace {

// A whole practice game typed as a person would (UTF-8, accented words), from a key script.
TEST(WholeGame, KeyScriptPlaysFromTheNameToTheClosingScreen) {
    std::ifstream file(QUILLABEE_TEST_DATA "/game/whole_game.keys", std::ios::binary);
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    TestHost host;
    for (const host::ScriptedKey& key : host::parseKeyScript(text.str())) {
        if (key.isBreak) {
            host.typeBreak();
        } else {
            host.typeKey(key.key);
        }
    }
    ASSERT_EQ(runProgram(host, DrawingPace::none()), 0);

    auto holdShowing = [&](int row, std::string_view line) -> const Hold* {
        for (const Hold& h : host.holds) {
            if (rowOf(h, row) == line) {
                return &h;
            }
        }
        return nullptr;
    };
    EXPECT_TRUE(holdShowing(4, at(19, "Zoe")));
    // Practice: the first word stands alone for 2 seconds; "café" is stored as code page bytes.
    EXPECT_TRUE(holdShowing(13, at(17, "cat")));
    EXPECT_TRUE(holdShowing(13, at(17, "caf\x82")));
    // Nine right ("Dog" for "dog"): the nine screen.
    const Hold* nine = holdShowing(1, at(34, " G O O D  J O B"));
    ASSERT_TRUE(nine);
    EXPECT_EQ(nine->frame.mode, ScreenMode::Mode640);

    const Hold* review = holdShowing(1, "Review your words below");
    ASSERT_TRUE(review);
    EXPECT_EQ(rowOf(*review, 3), "cat           cat");
    EXPECT_EQ(rowOf(*review, 5), "dog           Dog");
    EXPECT_EQ(rowOf(*review, 19), "B\x84r           B\x84r");
    EXPECT_EQ(rowOf(*review, 21), "caf\x82          caf\x82");
    EXPECT_EQ(rowOf(*review, 23), "Press Any Key To Continue");
    EXPECT_TRUE(holdShowing(2, at(24, " T H A N K S  F O R  P L A Y I N G")));
}

} // namespace
} // namespace quillabee::testing
