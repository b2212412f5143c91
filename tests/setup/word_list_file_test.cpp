/*
 * Checks how the program reads a word list given with --words and writes one with --save-words.
 * Each test puts its lists and key script in a scratch directory, runs the built program and looks
 * at the exit code, the exact error text, the screen dumps or the saved file. Many key scripts are
 * cut short on purpose, so exit code 3, out of keys, is the expected end of a run that went well
 * as far as it was meant to go. Refused lists end with 2 and leave no dumps folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/run_program.h"
#include "text/quoted_input.h"

namespace quillabee::testing {
namespace {

namespace fs = std::filesystem;

// Eleven lines but ten words, since the first line is a comment. Two words have letters outside
// ASCII, written as UTF-8 bytes, and the last holds a comma that must not split it.
const std::string kTenWords =
    "# week 3\ncat\ndog\nbird\nfish\ncow\nhen\npig\nB\xC3\xA4r\ncaf\xC3\xA9\nfox, red\n";

// Each call writes the same keys.txt anew, so a test with two runs must finish the first before it
// makes the keys for the second.
std::string keysFile(const ScratchDirectory& scratch, const std::string& keys) {
    std::ofstream(scratch / "keys.txt", std::ios::binary) << keys;
    return (scratch / "keys.txt").string();
}

// Returns the full text of each dump, so callers can search the screen as well as the first line.
// Reading starts at 0001.txt and stops at the first number without a file, so entry 0 is dump 1
// and a missing folder gives an empty list.
std::vector<std::string> dumpHeaders(const fs::path& directory) {
    std::vector<std::string> headers;
    for (int i = 1;; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%04d.txt", i);
        if (!fs::exists(directory / name)) {
            return headers;
        }
        std::string text = readWholeFile(directory / name);
        headers.push_back(text);
    }
}

TEST(WordListFile, TheListedWordsAreTestedWithoutTheirScreens) {
    ScratchDirectory scratch("words-played");
    std::ofstream(scratch / "week.txt", std::ios::binary) << kTenWords;
    // Name, first menu, the ready screen's key, then the first answer: the game then waits.
    std::string keys = keysFile(scratch, "Ann\n2\nx\ncat\n");
    ProgramRun run = runBuiltProgram("quillabee", "--headless --keys " + keys + " --words " +
                                                      (scratch / "week.txt").string() + " --dump " +
                                                      (scratch / "dumps").string());
    EXPECT_EQ(run.exitCode, 3) << run.errors;
    std::vector<std::string> dumps = dumpHeaders(scratch / "dumps");
    ASSERT_GE(dumps.size(), 5u);
    // Credits, title, name, menu, then the ready screen and the first word shown.
    std::size_t menu = 0;
    // The first dump that waits for a number is the first menu. Finding it by its hold, not by a
    // fixed place, leaves the test free of how many screens come before it.
    while (menu < dumps.size() && dumps[menu].find("hold=readInteger") == std::string::npos) {
        ++menu;
    }
    // Guards the reads of the next two dumps, and also fails when no menu was found, because menu
    // then equals the size.
    ASSERT_LT(menu + 2, dumps.size());
    EXPECT_NE(dumps[menu + 1].find("hold=waitAnyKey"), std::string::npos);
    EXPECT_NE(dumps[menu + 1].find("Lets Do Your Spelling Words"), std::string::npos) << dumps[menu + 1];
    EXPECT_NE(dumps[menu + 2].find("hold=waitSeconds(2)"), std::string::npos) << dumps[menu + 2];
    EXPECT_NE(dumps[menu + 2].find("\n                cat"), std::string::npos) << dumps[menu + 2];
    // The prompt for typing in the words must not turn up on any screen, as the list has supplied
    // them.
    for (const std::string& dump : dumps) {
        EXPECT_EQ(dump.find("word? :"), std::string::npos) << dump;
    }
}

// One list that must be refused. With folder set, a directory stands where the file should be;
// with empty content and no folder, nothing is created and the path is missing.
struct BadFile {
    std::string name;
    std::string content; // none written when empty and `folder` is set
    bool folder = false;
    std::string why; // after "word list PATH"
};

class WordListFileRefuse : public ::testing::TestWithParam<BadFile> {};

TEST_P(WordListFileRefuse, BeforeTheGameStartsWithExitTwo) {
    const BadFile& bad = GetParam();
    ScratchDirectory scratch("bad-words-" + bad.name);
    fs::path list = scratch / "list.txt";
    if (bad.folder) {
        fs::create_directory(list);
    } else if (!bad.content.empty()) {
        std::ofstream(list, std::ios::binary) << bad.content;
    }
    std::string keys = keysFile(scratch, "Ann\n");
    ProgramRun run = runBuiltProgram("quillabee", "--headless --keys " + keys + " --words " + list.string() +
                                                      " --dump " + (scratch / "dumps").string());
    EXPECT_EQ(run.exitCode, 2);
    // The part in why is set between the quoted path and the line's end and compared as a whole,
    // so each case fixes the full wording and nothing more may be printed.
    EXPECT_EQ(run.errors, "quillabee: word list " + quotedName(list.string()) + bad.why + "\n");
    EXPECT_FALSE(fs::exists(scratch / "dumps")) << "refused before the game starts";
}

INSTANTIATE_TEST_SUITE_P(
    Files, WordListFileRefuse,
    ::testing::Values(BadFile{"missing", "", false, ": cannot read it: No such file or directory"},
                      BadFile{"folder", "", true, ": it is a folder, not a file"},
                      BadFile{"latin1", "cat\ndog\ncaf\xE9\n", false,
                              ":3: not UTF-8 text: open the file in a text editor and save it as UTF-8"},
                      BadFile{"nine", "1\n2\n3\n4\n5\n6\n7\n8\n9\n", false,
                              ": holds 9 words; a list holds exactly ten"},
                      BadFile{"long", "a\n" + std::string(300, 'x') + "\n", false,
                              ":2: a word of 300 characters; a word may have at most 255"},
                      BadFile{"euro",
                              "# c\n\xE2\x82\xAC"
                              "5\n",
                              false,
                              ":2: \xE2\x82\xAC, the euro sign, is not a character the game can show"
                              " (U+20AC)"}),
    [](const auto& info) { return info.param.name; });

// Gives the keys for typing a list in during play: the name, menu choice 1 and a space, then each
// word with a line "y" behind it, and a last space. For the single word cat that is Ann, 1, a
// space, cat, y and a space.
std::string typedWordsKeys(const std::vector<std::string>& words) {
    std::string keys = "Ann\n1\n ";
    for (const std::string& word : words) {
        keys += word + "\ny\n";
    }
    return keys + " ";
}

TEST(WordListFile, SavedWordsReadBackAsTheSameList) {
    ScratchDirectory scratch("save-words");
    // A file already stands at the target, so the save has to replace it, not merely create it.
    std::ofstream(scratch / "week.txt") << "an old list\n";
    // Code page letters typed as UTF-8 in the key script; a quoted word keeps its comma.
    std::string keys =
        keysFile(scratch, typedWordsKeys({"cat", "dog", "B\xC3\xA4r", "caf\xC3\xA9", "\"a, b\"", "six",
                                          "seven", "eight", "nine", "ten"}));
    ProgramRun save = runBuiltProgram("quillabee", "--headless --keys " + keys + " --save-words " +
                                                       (scratch / "week.txt").string());
    EXPECT_EQ(save.exitCode, 3);
    EXPECT_EQ(save.errors, "quillabee: out of keys\n");
    std::string saved = readWholeFile(scratch / "week.txt");
    // The fifth word was typed in quotes to keep its comma, but the file holds it without them: a
    // list has one word a line, so a comma needs no quoting there.
    EXPECT_EQ(
        saved,
        "# A Quillabee word list: ten words, one a line.\ncat\ndog\nB\xC3\xA4r\ncaf\xC3\xA9\na, b\nsix\n"
        "seven\neight\nnine\nten\n");
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(scratch.path())) {
        left.push_back(entry.path().filename());
    }
    // The two are keys.txt and week.txt.
    EXPECT_EQ(left.size(), 2u) << "no temporary file is left beside it";

    // Played from the saved list, the practice test shows the third word as typed.
    std::string play = keysFile(scratch, "Ann\n2\nx\ncat\ndog\n");
    // Right answers to cat and dog carry the practice test to its third word, where the keys run
    // out.
    ProgramRun again = runBuiltProgram("quillabee", "--headless --keys " + play + " --words " +
                                                        (scratch / "week.txt").string() + " --dump " +
                                                        (scratch / "dumps").string());
    EXPECT_EQ(again.exitCode, 3) << again.errors;
    bool shownBaer = false;
    for (const std::string& dump : dumpHeaders(scratch / "dumps")) {
        shownBaer = shownBaer || dump.find("\n                B\xC3\xA4r") != std::string::npos;
    }
    EXPECT_TRUE(shownBaer);
}

TEST(WordListFile, AFailedSaveIsToldAndTheGameGoesOn) {
    ScratchDirectory scratch("save-fails");
    std::string words = typedWordsKeys({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    // The words are the numbers 1 to 10, so typing them again in order answers the whole test
    // right, and the 0 after it ends the game.
    std::string keys = keysFile(scratch, words + "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n 0\n ");
    // The folder is never made, so the file cannot be created in it.
    fs::path nowhere = scratch / "no-such-folder" / "week.txt";
    ProgramRun run =
        runBuiltProgram("quillabee", "--headless --keys " + keys + " --save-words " + nowhere.string());
    EXPECT_EQ(run.exitCode, 0) << "the whole game was played";
    EXPECT_EQ(run.errors, "quillabee: the words were not saved to " + quotedName(nowhere.string()) +
                              ": No such file or directory\n");

    // An empty word would read back as a blank line: the old list is kept rather than spoilt.
    std::ofstream(scratch / "old.txt") << kTenWords;
    std::string withEmpty =
        keysFile(scratch, typedWordsKeys({"1", "", "3", "4", "5", "6", "7", "8", "9", "10"}));
    ProgramRun empty = runBuiltProgram("quillabee", "--headless --keys " + withEmpty + " --save-words " +
                                                        (scratch / "old.txt").string());
    // The refused save is told first, and the game then goes on until the keys run out, so both
    // messages are expected in this order.
    EXPECT_EQ(empty.errors,
              "quillabee: the words were not saved to " + quotedName((scratch / "old.txt").string()) +
                  ": word 2 is empty, which a word list file cannot hold\nquillabee: out of keys\n");
    // The old list must be unchanged to the byte, which shows that the empty word was noticed
    // before the file was replaced.
    EXPECT_EQ(readWholeFile(scratch / "old.txt"), kTenWords);
}

} // namespace
} // namespace quillabee::testing
