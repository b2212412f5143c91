/*
 * Plays whole games through the headless host and reads back the sound log to check what was said,
 * in what order and for how long. Most tests go through playedLog, which runs the built program on
 * a fixed list of ten words, and readLog, which turns the log's text into LogLine records. The
 * test of a failing helper instead calls the host's setup functions in this process, because it
 * has to swap the helper program between two of them. Lengths of synthesised words are checked by
 * bounds or ratios, while words and error messages are compared exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/program.h"
#include "host/headless/run_headless.h"
#include "setup/command_line.h"
#include "setup/game_setup.h"
#include "support/locale_environment.h"
#include "support/run_program.h"

namespace quillabee::testing {
namespace {

// The game's speech through the headless host, whose sound log tells what was said and when.

struct LogLine {
    double start = 0;
    std::string kind;
    double length = 0;
    std::string text;
};

// Each line begins with a start time and a kind, and the kind decides which fields follow. A
// "speak" line has a length and then quoted text, while a "speak-failed" line has the text without
// a length, so its length stays 0.
std::vector<LogLine> readLog(const std::string& text) {
    std::vector<LogLine> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        LogLine parsed;
        fields >> parsed.start >> parsed.kind;
        if (parsed.kind == "speak" || parsed.kind == "speak-failed") {
            if (parsed.kind == "speak") {
                fields >> parsed.length;
            }
            // The text runs from the first quote to the last character of the line, which must be
            // the closing quote. For "cat" with its opening quote at q, the line is q + 5 long, so
            // the substring takes 3 characters. Escapes inside the text are kept as the log writes
            // them.
            std::size_t quote = line.find('"');
            parsed.text = line.substr(quote + 1, line.size() - quote - 2);
        } else if (parsed.kind == "tone") {
            // A tone has three numbers, and only the last is kept: the length that tells when the
            // next sound may start.
            double hz = 0, sounding = 0;
            fields >> hz >> sounding >> parsed.length;
        } else if (parsed.kind == "pause") {
            fields >> parsed.length;
        } else {
            // A line of any other kind carries no length that is read here, and counts as a
            // quarter of a second.
            parsed.length = 0.25;
        }
        lines.push_back(parsed);
    }
    return lines;
}

// The list holds a word with quotes in it and one with a letter outside ASCII, so both the log's
// escaping and its UTF-8 are exercised. The options go last on the command line. A caller that
// also needs the exit code or the errors passes run; otherwise they are dropped.
std::string playedLog(const std::string& name, const std::string& keys, const std::string& options,
                      ProgramRun* run = nullptr) {
    ScratchDirectory scratch(name);
    std::ofstream(scratch / "keys.txt", std::ios::binary) << keys;
    std::ofstream(scratch / "week.txt", std::ios::binary)
        << "cat\ndog\nsun\ntree\nfish\nmilk\nbird\nrain\nsay \"hi\"\ncaf\xC3\xA9\n";
    ProgramRun done =
        runBuiltProgram("quillabee", "--headless --keys " + (scratch / "keys.txt").string() + " --words " +
                                         (scratch / "week.txt").string() + " --sound-log " +
                                         (scratch / "sound.log").string() + " " + options);
    if (run != nullptr) {
        *run = done;
    }
    return readWholeFile(scratch / "sound.log");
}

// A final test: the first answer right, the second wrong, F5 at the third prompt, the rest right.
const std::string kFinalTestKeys = "Ann\n1\n cat\nlog\n{F5}sun\ntree\nfish\nmilk\nbird\nrain\nsay \"hi\"\n"
                                   "caf\xC3\xA9\n 0\n";

// Ten prompts give twelve spoken words: "log" is wrong for dog, so dog is said again, and F5 at
// the third prompt repeats sun.
TEST(HeadlessSpeech, EachPromptTheWrongAnswerAndF5AreSpokenBehindTheTunes) {
    ProgramRun run;
    std::string text = playedLog("speech-final", kFinalTestKeys, "--speak=en", &run);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    std::vector<LogLine> log = readLog(text);
    std::vector<std::string> spoken;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i].kind != "speak") {
            continue;
        }
        spoken.push_back(log[i].text);
        EXPECT_GT(log[i].length, 0.1) << "synthesised: " << log[i].text;
        EXPECT_LT(log[i].length, 3.0) << log[i].text;
        // Nothing starts before the sound ahead of it has ended, and a sound queued right
        // behind speech starts where it ends (the clock in hundredths).
        if (i > 0) {
            // The 0.006 is slack for times rounded to hundredths. After a sound that starts at
            // 1.20 and lasts 0.50, a start of 1.70 passes, and so does 1.695, but 1.69 fails.
            EXPECT_GE(log[i].start + 0.006, log[i - 1].start + log[i - 1].length) << i;
        }
        if (i + 1 < log.size()) {
            EXPECT_GE(log[i + 1].start + 0.006, log[i].start + log[i].length) << i;
        }
    }
    std::vector<std::string> expected = {
        "cat",        "dog", "dog", "sun", "sun", "tree", "fish", "milk", "bird", "rain", "say \\\"hi\\\"",
        "caf\xC3\xA9"};
    // The quotes in the tenth-but-one word are expected with backslashes, because readLog does not
    // undo the log's escaping.
    EXPECT_EQ(spoken, expected);
    // The right word after a wrong answer follows the wrong-answer tune's two notes.
    auto isDog = [](const LogLine& l) { return l.text == "dog"; };
    // The inner search finds dog's prompt, and the outer one starts just behind it to find the
    // repeat. The two log lines ahead of the repeat must then be the tune's notes.
    auto dogAgain = std::find_if(std::find_if(log.begin(), log.end(), isDog) + 1, log.end(), isDog);
    ASSERT_NE(dogAgain, log.end());
    EXPECT_EQ((dogAgain - 1)->kind, "tone");
    EXPECT_EQ((dogAgain - 2)->kind, "tone");
}

TEST(HeadlessSpeech, WithoutTheOptionTheLogIsTheSameLessTheSpeech) {
    // Searching for "speak" also catches "speak-failed", so this shows that no speech was even
    // tried.
    std::string plain = playedLog("speech-none", kFinalTestKeys, "");
    EXPECT_EQ(plain.find("speak"), std::string::npos);
    EXPECT_NE(plain.find(" tone "), std::string::npos);
    // The same tunes with speech; only their start times move behind the words.
    std::vector<LogLine> spoken = readLog(playedLog("speech-some", kFinalTestKeys, "--speak"));
    std::vector<LogLine> silent = readLog(plain);
    // Only "speak" lines are taken out. A "speak-failed" line would stay and make the two sizes
    // differ, so failed speech cannot pass unnoticed here.
    std::erase_if(spoken, [](const LogLine& l) { return l.kind == "speak"; });
    ASSERT_EQ(spoken.size(), silent.size());
    for (std::size_t i = 0; i < silent.size(); ++i) {
        EXPECT_EQ(spoken[i].kind, silent[i].kind);
        EXPECT_EQ(spoken[i].length, silent[i].length);
    }
}

// Failed words are gathered along with spoken ones, in log order. The list therefore shows what
// the game asked to have said, and a caller must check separately that it was synthesised.
std::vector<std::string> spokenTexts(const std::vector<LogLine>& log) {
    std::vector<std::string> spoken;
    for (const LogLine& line : log) {
        if (line.kind == "speak" || line.kind == "speak-failed") {
            spoken.push_back(line.text);
        }
    }
    return spoken;
}

TEST(HeadlessSpeech, ASentenceIsSaidBetweenTheWordAndTheWordAgainAndQuickRepeatsAddOneRepeat) {
    ScratchDirectory scratch("speech-sentences");
    // F5 is pressed twice before the first answer is typed, and "log" is a wrong answer for dog.
    // The other answers are right, so they add no repeats.
    std::ofstream(scratch / "keys.txt", std::ios::binary)
        << "Ann\n1\n {F5}{F5}there\nlog\nsun\ntree\nfish\nmilk\nbird\nrain\nowl\ncat\n 0\n";
    // The first three lines try the forms of the separator: spaces on both sides, none before the
    // sentence but some after it, and a bar with nothing behind it. The expected texts have the
    // outer spaces trimmed, and sun, whose sentence is empty, is said once like a word without a
    // bar.
    std::ofstream(scratch / "week.txt", std::ios::binary)
        << "there | Put the box over there.\ndog|The dog barks.  \nsun "
           "|\ntree\nfish\nmilk\nbird\nrain\nowl\ncat\n";
    ProgramRun run =
        runBuiltProgram("quillabee", "--headless --speak=en --keys " + (scratch / "keys.txt").string() +
                                         " --words " + (scratch / "week.txt").string() + " --sound-log " +
                                         (scratch / "sound.log").string());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::vector<LogLine> log = readLog(readWholeFile(scratch / "sound.log"));
    std::vector<std::string> spoken = spokenTexts(log);
    const std::string there = "Put the box over there.", barks = "The dog barks.";
    std::vector<std::string> expected = {"there", there,  "there", // the prompt
                                         "there", there,  "there", // F5 twice at once: one repeat
                                         "dog",   barks,  "dog",   // the prompt
                                         "dog",   barks,  "dog",   // after the wrong answer
                                         "sun",   "tree", "fish",  "milk", "bird", "rain", "owl", "cat"};
    EXPECT_EQ(spoken, expected);
    for (const LogLine& line : log) {
        // This fails for a "speak" line of 0.1 seconds or less. Tones and pauses pass whatever
        // their length.
        EXPECT_EQ(line.kind == "speak" && line.length <= 0.1, false) << "synthesised: " << line.text;
    }
    // The sentence is only said: the screens are those of the list without sentences.
    EXPECT_EQ(run.out, "");
}

TEST(HeadlessSpeech, ASlowerRateTakesLongerToSayTheSameWords) {
    // Gives the length of the first cat in the log, which is the prompt of word 1. If it is
    // missing the result is 0, and one of the comparisons below then fails: 0 is never greater
    // than a length times 1.3, nor greater than 0.05.
    auto lengthOfCat = [](const std::string& rate) {
        std::vector<LogLine> log =
            readLog(playedLog("speech-rate-" + rate, kFinalTestKeys, "--speak=en " + rate));
        auto cat = std::find_if(log.begin(), log.end(), [](const LogLine& l) { return l.text == "cat"; });
        return cat == log.end() ? 0.0 : cat->length;
    };
    const double slow = lengthOfCat("--speak-rate=50"), usual = lengthOfCat(""),
                 fast = lengthOfCat("--speak-rate=200");
    // The margin of 1.3 keeps small differences from passing as a change of rate. If the usual
    // length were 0.50, the slow one would have to be over 0.65 and the fast one under about
    // 0.385.
    EXPECT_GT(slow, usual * 1.3);
    EXPECT_GT(usual, fast * 1.3);
    EXPECT_GT(fast, 0.05);
}

// The speech helper fails on some words in some voices (the voice library can crash): here a
// stand-in helper that ends on a word beginning with "crash", in the game as main sets it up.
TEST(HeadlessSpeech, AWordTheHelperDiesOnIsNotSaidAndTheGameGoesOn) {
    ScratchDirectory scratch("speech-crash");
    // Words 1 and 10 of the list are both "crash". The first is answered right and the last with
    // "x", so the word is wanted three times: at two prompts and once more after the wrong answer.
    std::ofstream(scratch / "keys.txt", std::ios::binary)
        << "Ann\n1\n crash\nb\nc\nd\ne\nf\ng\nh\ni\nx\n 0\n";
    std::ofstream(scratch / "week.txt", std::ios::binary) << "crash\nb\nc\nd\ne\nf\ng\nh\ni\ncrash\n";
    const std::vector<std::string> arguments = {"--headless",  "--speak=en",
                                                "--keys",      (scratch / "keys.txt").string(),
                                                "--words",     (scratch / "week.txt").string(),
                                                "--sound-log", (scratch / "sound.log").string()};
    // The views point into the strings of arguments, which therefore has to outlive them.
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    host::CommandLine line = host::parseCommandLine(views);
    ASSERT_EQ(line.action, host::CommandLine::Action::Headless) << line.error;
    std::ostringstream errors;
    std::optional<host::SpeechSetup> speech = host::speechSetupFor(line.game, errors);
    ASSERT_TRUE(speech) << errors.str();
    // The helper must be replaced after the setup is made and before addHeadlessSpeech is given
    // it, or the run would use the usual helper.
    speech->helperProgram = QUILLABEE_SPEECH_STUB;
    const GameOptions options = host::prepareGame(line.game, errors).options;
    host::addHeadlessSpeech(speech, line.headless, errors);
    std::istringstream noInput;
    const int exitCode = host::runHeadless(
        line.headless, [&](Host& headless) { return runProgram(headless, DrawingPace::classic(), options); },
        noInput, errors);
    // One stream collects the errors of the setup, the preparation and the run, so the exact
    // comparison below also shows that none of those steps said anything else.
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(errors.str(),
              "quillabee: speech failed on crash (the voice library stopped); the game goes on, "
              "without the words it cannot say\n")
        << "told once for three failures";
    std::vector<LogLine> log = readLog(readWholeFile(scratch / "sound.log"));
    std::vector<std::string> failed, said;
    for (const LogLine& logged : log) {
        if (logged.kind == "speak-failed") {
            failed.push_back(logged.text);
        } else if (logged.kind == "speak") {
            said.push_back(logged.text);
        }
    }
    // All three failures are in the log although the message came once. The words b to i, which
    // come after the first failure, must still be spoken.
    EXPECT_EQ(failed, (std::vector<std::string>{"crash", "crash", "crash"}))
        << "word 1, word 10, and after its wrong answer";
    EXPECT_EQ(said, (std::vector<std::string>{"b", "c", "d", "e", "f", "g", "h", "i"}))
        << "the helper restarted";
}

// The log is ignored here, since the run is expected to stop with exit code 2 and a message.
TEST(HeadlessSpeech, AVoiceThatCannotBeFoundIsRefusedWithTheNearestOnes) {
    ProgramRun run;
    playedLog("speech-unknown", kFinalTestKeys, "--speak=eng", &run);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors, "quillabee: --speak: there is no espeak-ng voice eng; the nearest are en, an, bg "
                          "(quillabee --list-voices lists them all)\n");
}

// A bare --speak names no voice, so the language comes from the environment, here one that has no
// voice. The run must match the English one in its number of sounds, speech included, and must
// print no warning.
TEST(HeadlessSpeech, AnEnvironmentLanguageWithoutAVoiceFallsBackToEnglishWithoutAWord) {
    std::string english = playedLog("speech-english", kFinalTestKeys, "--speak=en");
    LocaleEnvironment locale("xx_YY.UTF-8", nullptr, nullptr);
    ProgramRun run;
    std::string fallback = playedLog("speech-env-xx", kFinalTestKeys, "--speak", &run);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(readLog(fallback).size(), readLog(english).size());
    EXPECT_NE(fallback.find(" speak "), std::string::npos);
}

} // namespace
} // namespace quillabee::testing
