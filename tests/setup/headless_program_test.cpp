/*
 * Runs the built quillabee program and checks its exit code, its error text and the dump files it
 * leaves. A test that needs a key script writes it into a scratch directory of its own, so the
 * runs share no files. In these runs 3 means the keys ran out, 2 that the input was refused, and 0
 * that help was asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/run_program.h"
#include "text/quoted_input.h"

namespace quillabee::testing {
namespace {

namespace fs = std::filesystem;

TEST(HeadlessProgram, OutOfKeysEndsWithExitThreeAfterAFinalExitDump) {
    ScratchDirectory scratch("out-of-keys");
    std::ofstream(scratch / "keys.txt") << "";
    ProgramRun run = runBuiltProgram("quillabee", "--headless --keys " + (scratch / "keys.txt").string() +
                                                      " --dump " + (scratch / "dumps").string());
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.errors, "quillabee: out of keys\n");
    ASSERT_TRUE(fs::is_directory(scratch / "dumps"));
    std::vector<fs::path> texts;
    for (const auto& entry : fs::directory_iterator(scratch / "dumps")) {
        if (entry.path().extension() == ".txt") {
            texts.push_back(entry.path());
        }
    }
    ASSERT_FALSE(texts.empty());
    // A directory iterator gives no set order. The names are numbers padded with zeros to four
    // digits, so sorting them as text puts the first dump in front and the last one at the back.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts.front().filename(), "0001.txt");
    std::string last = readWholeFile(texts.back());
    EXPECT_NE(last.substr(0, last.find('\n')).find(" hold=exit"), std::string::npos) << last;
    // replace_extension changes the path it is called on, hence a copy.
    fs::path lastPng = texts.back();
    EXPECT_TRUE(fs::exists(lastPng.replace_extension(".png")));
}

TEST(HeadlessProgram, AnUnknownKeyNameIsRefusedBeforeTheGameStarts) {
    ScratchDirectory scratch("unknown-key");
    // {Bogus} stands on the second line of the script, which gives the ":2:" in the expected
    // message.
    std::ofstream(scratch / "keys.txt") << "Ann\n{Bogus}\n";
    ProgramRun run = runBuiltProgram("quillabee", "--headless --keys " + (scratch / "keys.txt").string() +
                                                      " --dump " + (scratch / "dumps").string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors,
              "quillabee: " + quotedName((scratch / "keys.txt").string()) + ":2: unknown key {Bogus}\n");
    EXPECT_FALSE(fs::exists(scratch / "dumps" / "0001.txt"));
}

TEST(HeadlessProgram, UsageForBadArgumentsAndHelpForBothHosts) {
    ProgramRun bad = runBuiltProgram("quillabee", "--frobnicate");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.errors.starts_with("quillabee: unknown option --frobnicate\n")) << bad.errors;
    EXPECT_NE(bad.errors.find("--headless"), std::string::npos);
    ProgramRun help = runBuiltProgram("quillabee", "--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--window"), std::string::npos);
    EXPECT_NE(help.out.find("--sound-log FILE"), std::string::npos);
}

} // namespace
} // namespace quillabee::testing
