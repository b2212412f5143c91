#include <gtest/gtest.h>

#include "game/game_play.h"
#include "services/key_queue.h"

namespace quillabee::testing {
namespace {

using Spoken = TestHost::SpeechRecord;

std::vector<std::string> textsOf(const std::vector<Spoken>& spoken) {
    std::vector<std::string> texts;
    for (const Spoken& s : spoken) {
        texts.push_back(s.text);
    }
    return texts;
}

TEST(GameSpeech, AFinalTestSaysEachWordAsItsPromptAppearsAndTheRightOneAfterAWrongAnswer) {
    WordList words = sampleWords();
    WordList answers = answersWithRight(words, 8); // words 9 and 10 wrong
    GamePlay play(startKeys("Ann", "1") + testKeys(answers, "0"));
    EXPECT_EQ(play.exitCode(), 0);
    const std::vector<Spoken>& spoken = play.host().spoken;
    std::vector<std::string> expected(words.begin(), words.end());
    expected.insert(expected.begin() + 9, words[8]);
    expected.push_back(words[9]);
    EXPECT_EQ(textsOf(spoken), expected);
    for (int k = 1; k <= kWordCount; ++k) {
        std::optional<std::size_t> prompt = play.spellPrompt(k);
        ASSERT_TRUE(prompt);
        // The word is asked for right before its prompt's hold, after the previous screen's.
        auto said = std::find_if(spoken.begin(), spoken.end(),
                                 [&](const Spoken& s) { return s.holdsBefore == *prompt; });
        ASSERT_NE(said, spoken.end()) << "word " << k;
        EXPECT_EQ(said->text, words[static_cast<std::size_t>(k - 1)]);
    }
    // After a wrong answer the word comes once the tune's notes are queued, before the hold.
    const Spoken& wrong = spoken[9];
    const Hold& banner = play.hold(wrong.holdsBefore);
    EXPECT_EQ(banner.what, "waitSeconds(3)");
    EXPECT_EQ(rowOf(banner, 1), at(17, "W R O N G"));
    const auto& sounds = play.host().sounds;
    ASSERT_GE(wrong.soundsBefore, 2u);
    EXPECT_EQ(sounds[wrong.soundsBefore - 2].hz, 220.0) << "O1 A, then G: the wrong-answer tune";
    EXPECT_NEAR(sounds[wrong.soundsBefore - 1].hz, 196.0, 0.01);
}

TEST(GameSpeech, APracticeTestSaysTheWordAsItIsShownAndNotAgainAtThePrompt) {
    WordList words = sampleWords();
    GamePlay play(startKeys("Ann", "2") + testKeys(words, "0"));
    const std::vector<Spoken>& spoken = play.host().spoken;
    EXPECT_EQ(textsOf(spoken), std::vector<std::string>(words.begin(), words.end()));
    for (const Spoken& s : spoken) {
        const Hold& shown = play.hold(s.holdsBefore);
        EXPECT_EQ(shown.what, "waitSeconds(2)");
        EXPECT_EQ(rowOf(shown, 13), at(17, s.text));
    }
}

TEST(GameSpeech, TheFirstMenusZeroShowsNothingAndSaysNothing) {
    GamePlay play(startKeys("Ann", "0") + testKeys(sampleWords(), "0"));
    EXPECT_EQ(play.exitCode(), 0);
    EXPECT_TRUE(play.host().spoken.empty());
}

TEST(GameSpeech, F5SaysTheWordAgainOnlyAtAnAnswerPromptAndChangesNothingElse) {
    // F5 at the name, the menu, the word entry, the instructions, the ready screen, the review
    // list and the end menu, and twice at the third answer prompt. (One pressed while the
    // feedback is shown is typed ahead, so it is read at the next prompt.)
    WordList words = sampleWords();
    auto keys = [&](bool withF5) {
        const Text f5 = withF5 ? "\x01" : "";
        Text typed = "A" + f5 + "nn\n" + f5 + "1\n" + f5 + " ";
        for (const Text& word : words) {
            typed += word + f5 + "\ny" + f5 + "\n";
        }
        typed += f5 + " ";
        for (std::size_t k = 0; k < words.size(); ++k) {
            typed += (k == 2 ? f5 + f5 : "") + words[k] + "\n";
        }
        typed += f5 + " " + f5 + "0\n";
        std::vector<Key> list;
        for (char c : typed) {
            list.push_back(c == '\x01' ? Key{0, scan::kF5}
                           : c == '\n' ? Key{ascii::kEnter, 0}
                                       : Key{static_cast<std::uint8_t>(c), 0});
        }
        return list;
    };
    GamePlay plain(keys(false), GameOptions{});
    GamePlay pressed(keys(true), GameOptions{});
    EXPECT_EQ(pressed.exitCode(), 0);
    ASSERT_EQ(pressed.holds().size(), plain.holds().size());
    for (std::size_t i = 0; i < plain.holds().size(); ++i) {
        EXPECT_EQ(pressed.hold(i).what, plain.hold(i).what) << i;
        EXPECT_EQ(pressed.hold(i).rows, plain.hold(i).rows) << i;
        EXPECT_EQ(pressed.hold(i).seconds, plain.hold(i).seconds) << i;
    }
    std::vector<std::string> expected(words.begin(), words.end());
    expected.insert(expected.begin() + 2, 2, words[2]);
    EXPECT_EQ(textsOf(pressed.host().spoken), expected);
    EXPECT_EQ(pressed.host().sounds.size(), plain.host().sounds.size());
    // The key is wanted at the ten answer prompts alone.
    EXPECT_EQ(pressed.host().repeatKeyChanges, 2 * kWordCount);
    EXPECT_FALSE(pressed.host().repeatKeyWanted);
}

} // namespace
} // namespace quillabee::testing
