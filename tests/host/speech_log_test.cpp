/*
 * Tests speech from the conversion of samples up to whole games. The early tests call the
 * conversion and log functions, or drive a HeadlessHost whose speech lengths are made up. The
 * HeadlessSpeech tests run the built program on scripted keys through playedLog, and mostly
 * compare the sound log after readLog has split it into LogLine entries. The choice of voice is
 * tested under locale variables that LocaleEnvironment sets and puts back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "host/espeak_voice.h"
#include "host/headless/headless_host.h"
#include "host/headless/sound_log.h"
#include "host/run_program.h"
#include "host/speech_worker.h"
#include "services/services.h"

namespace quillabee::testing {
namespace {

using host::HeadlessHost;

TEST(SpeechSamples, TakenToTheDevicesRateAtTheTunesLoudnessAndNeverClipped) {
    // A quiet square wave of 100 samples at 22050 Hz between silences.
    host::SpeechClip clip{22050, std::vector<std::int16_t>(50, 0)};
    for (int i = 0; i < 100; ++i) {
        // Ten samples make one period: five at 1000, then five at -1000.
        clip.samples.push_back(static_cast<std::int16_t>(i % 10 < 5 ? 1000 : -1000));
    }
    // Silence now fills half of the 200 samples. A root mean square over the whole clip would be
    // 707 instead of 1000, and scaling by it would take the wave to about 11585, well outside the
    // ten percent allowed below.
    clip.samples.resize(clip.samples.size() + 50, 0);
    std::vector<std::int16_t> out = host::deviceSamples(clip, 44100, 8192, 30000);
    EXPECT_EQ(out.size(), 2 * clip.samples.size());
    EXPECT_EQ(out[0], 0);
    // At twice the rate, output 110 matches input 55, which is i == 5, the first sample of a
    // negative half; hence the absolute value.
    EXPECT_NEAR(std::abs(out[110]), 8192, 8192 * 0.1) << "the loudness of the words, not of the silence";
    // A loud clip is rounded off below the limit, never cut at full scale.
    host::SpeechClip loud{22050, {0, 32767, -32768, 20000, 0}};
    // Loudness and limit are both 30000 here, so samples far above the clip's average have to be
    // bent down to stay under the limit.
    for (std::int16_t s : host::deviceSamples(loud, 22050, 30000, 30000)) {
        // std::abs works on an int here, so a sample of -32768 would give 32768 and fail the check
        // instead of overflowing.
        EXPECT_LT(std::abs(s), 30000);
    }
}

TEST(SoundLogSpeech, TheLineHoldsTheStartTheLengthAndTheTextEscaped) {
    // The length is rounded to four places and the UTF-8 bytes pass unchanged; the next check
    // shows that quotes and backslashes get a backslash.
    EXPECT_EQ(host::soundLogSpeechLine(43203.1, 0.62134, "caf\xC3\xA9"),
              "43203.10 speak 0.6213 \"caf\xC3\xA9\"");
    EXPECT_EQ(host::soundLogSpeechLine(0, 1, "say \"a\\b\""), "0.00 speak 1.0000 \"say \\\"a\\\\b\\\"\"");
}

TEST(SoundLogSpeech, SpeechWaitsForTheNotesBeforeItAndTheNotesAfterItWaitForIt) {
    std::ostringstream log;
    HeadlessHost::Options options;
    options.startOfDaySeconds = 100;
    options.soundLog = &log;
    int synthesised = 0;
    // Stands in for the synthesiser with a tenth of a second per byte, so the expected times can
    // be worked out by hand. It holds synthesised by reference, which therefore has to be declared
    // before the host.
    options.speechSeconds = [&](std::string_view text) {
        ++synthesised;
        return 0.1 * static_cast<double>(text.size());
    };
    HeadlessHost host(std::move(options));
    Services services(host);
    // MB queues the note in the background, so the call does not wait for it. ML lets it sound for
    // its full length, so both numbers in the log are 0.5000.
    services.tunes.playTune("MB ML O2 T120 A"); // a half second
    // Logged with 0.3 seconds: the length is asked for with the three code page bytes. The UTF-8
    // form has four and would give 0.4.
    services.speech.say("B\x84r");              // code page bytes, logged in UTF-8
    services.tunes.playTune("P4");
    // The queue ends at 0.5 + 0.3 + 0.5 = 1.3, so by second 5 it is dry and "cat" starts at once,
    // at 105.00.
    host.idleUntil(5);
    services.speech.say("cat");
    // Silence drops the rest of "cat" too: "x" starts at 105.00, not at 105.30.
    services.tunes.silence();
    services.speech.say("x");
    EXPECT_EQ(log.str(), "100.00 tone 440.00 0.5000 0.5000\n"
                         "100.50 speak 0.3000 \"B\xC3\xA4r\"\n"
                         "100.80 pause 0.5000\n"
                         "105.00 speak 0.3000 \"cat\"\n"
                         "105.00 speak 0.1000 \"x\"\n");
    // One synthesis for each word said; asking twice for the same word's length would show here.
    EXPECT_EQ(synthesised, 3);
}

TEST(SoundLogSpeech, WithoutSpeechAHostLogsNoSpeechAndTheWordsTakeNoTime) {
    std::ostringstream log;
    HeadlessHost::Options options;
    options.soundLog = &log;
    HeadlessHost host(std::move(options));
    Services services(host);
    // speechSeconds is left unset, so this neither logs a line nor moves the queue: the pause
    // after it still starts at 43200.00.
    services.speech.say("cat");
    services.tunes.playTune("MB P4");
    EXPECT_EQ(log.str(), "43200.00 pause 0.5000\n");
}

// One line of the sound log. The length is the time until the next sound may start, and the text
// keeps its escapes.
struct LogLine {
    double start = 0;
    std::string kind;
    double length = 0;
    std::string text;
};

std::vector<LogLine> readLog(const std::string& text) {
    std::vector<LogLine> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        LogLine parsed;
        fields >> parsed.start >> parsed.kind;
        if (parsed.kind == "speak") {
            fields >> parsed.length;
            std::size_t quote = line.find('"');
            // Takes what lies between the first quote and the line's last character, leaving out
            // both quotes. Escapes are not undone, so say "hi" comes back with its backslashes.
            parsed.text = line.substr(quote + 1, line.size() - quote - 2);
        } else if (parsed.kind == "tone") {
            // A tone line has the pitch, the time it sounds and its whole length. The last one is
            // kept, because the next sound waits for that and not for the shorter sounding time.
            double hz = 0, sounding = 0;
            fields >> hz >> sounding >> parsed.length;
        } else if (parsed.kind == "pause") {
            fields >> parsed.length;
        } else {
            // A bell line carries no length, so it gets the quarter second that the bells in the
            // sound log tests are given.
            parsed.length = 0.25;
        }
        lines.push_back(parsed);
    }
    return lines;
}

// Plays one headless game with these keys and a fixed list of ten words, and returns its sound
// log. The run itself, with exit code and errors, goes to `run` when the caller passes one.
std::string playedLog(const std::string& name, const std::string& keys, const std::string& options,
                      ProgramRun* run = nullptr) {
    ScratchDirectory scratch(name);
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before the program starts.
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
            EXPECT_GE(log[i].start + 0.006, log[i - 1].start + log[i - 1].length) << i;
        }
        if (i + 1 < log.size()) {
            EXPECT_GE(log[i + 1].start + 0.006, log[i].start + log[i].length) << i;
        }
    }
    // Ten words and two repeats: "dog" again because "log" was typed for it, and "sun" again
    // because of F5.
    std::vector<std::string> expected = {
        "cat",        "dog", "dog", "sun", "sun", "tree", "fish", "milk", "bird", "rain", "say \\\"hi\\\"",
        "caf\xC3\xA9"};
    EXPECT_EQ(spoken, expected);
    // The right word after a wrong answer follows the wrong-answer tune's two notes.
    auto isDog = [](const LogLine& l) { return l.text == "dog"; };
    auto dogAgain = std::find_if(std::find_if(log.begin(), log.end(), isDog) + 1, log.end(), isDog);
    // Stops the test when there is no second "dog", since the checks below step back from
    // dogAgain.
    ASSERT_NE(dogAgain, log.end());
    EXPECT_EQ((dogAgain - 1)->kind, "tone");
    EXPECT_EQ((dogAgain - 2)->kind, "tone");
}

TEST(HeadlessSpeech, WithoutTheOptionTheLogIsTheSameLessTheSpeech) {
    std::string plain = playedLog("speech-none", kFinalTestKeys, "");
    EXPECT_EQ(plain.find("speak"), std::string::npos);
    EXPECT_NE(plain.find(" tone "), std::string::npos);
    // The same tunes with speech; only their start times move behind the words.
    std::vector<LogLine> spoken = readLog(playedLog("speech-some", kFinalTestKeys, "--speak"));
    std::vector<LogLine> silent = readLog(plain);
    std::erase_if(spoken, [](const LogLine& l) { return l.kind == "speak"; });
    // ASSERT rather than EXPECT, because the loop indexes both lists by the length of one.
    ASSERT_EQ(spoken.size(), silent.size());
    for (std::size_t i = 0; i < silent.size(); ++i) {
        EXPECT_EQ(spoken[i].kind, silent[i].kind);
        // Exact comparison of doubles works here: both were read from text with the same number of
        // decimals.
        EXPECT_EQ(spoken[i].length, silent[i].length);
    }
}

TEST(HeadlessSpeech, AnUnknownVoiceIsToldInOneLineAndTheGamePlaysOnSilent) {
    ProgramRun run;
    std::string text = playedLog("speech-unknown", kFinalTestKeys, "--speak=no-such-voice", &run);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors,
              "quillabee: there is no espeak-ng voice \"no-such-voice\" (espeak-ng --voices lists "
              "them); playing without speech\n");
    // The whole text is compared, start times included, so an unknown voice must leave the log
    // just as a run without --speak does.
    EXPECT_EQ(text, playedLog("speech-unknown-plain", kFinalTestKeys, ""));
}

// Sets the locale variables for one test and puts them back after it.
class LocaleEnvironment {
public:
    // A null pointer removes the variable, while "" sets it to an empty value; the tests need
    // both.
    LocaleEnvironment(const char* all, const char* messages, const char* lang) {
        for (const char* name : kNames) {
            const char* old = std::getenv(name);
            // Copied into a string because a later setenv may invalidate what getenv returned.
            // nullopt records that the variable was not set, which is different from set but
            // empty.
            saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
        }
        set("LC_ALL", all), set("LC_MESSAGES", messages), set("LANG", lang);
    }
    ~LocaleEnvironment() {
        // saved_[i] belongs to kNames[i], since the constructor filled it in the same order.
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        }
    }
    // A copy would put the variables back a second time, perhaps over a newer setting.
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    static void set(const char* name, const char* value) {
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    }
    std::vector<std::optional<std::string>> saved_;
};

TEST(SpeechVoice, LangWhenGivenElseTheEnvironmentInItsOrderElseEnglish) {
    using Names = std::vector<std::string>;
    {
        LocaleEnvironment locale("de_AT.UTF-8@euro", "fr_FR.UTF-8", "es_ES.UTF-8");
        // The encoding and modifier are cut off, letters go to lower case and '_' becomes '-':
        // de_AT.UTF-8@euro gives de-at, then the bare language de, then en as the last resort.
        EXPECT_EQ(host::chooseVoice("").names, (Names{"de-at", "de", "en"}));
        EXPECT_FALSE(host::chooseVoice("").asked);
        // A voice asked for by name stands alone, without fallbacks, and is marked as asked.
        EXPECT_EQ(host::chooseVoice("fr").names, Names{"fr"});
        EXPECT_TRUE(host::chooseVoice("fr").asked);
    }
    {
        // An empty LC_ALL counts as not set, so LC_MESSAGES decides.
        LocaleEnvironment locale("", "fr_FR.UTF-8", "es_ES.UTF-8");
        EXPECT_EQ(host::chooseVoice("").names, (Names{"fr-fr", "fr", "en"}));
    }
    {
        LocaleEnvironment locale(nullptr, nullptr, "pt_BR");
        EXPECT_EQ(host::chooseVoice("").names, (Names{"pt-br", "pt", "en"}));
    }
    // These locales name no language, with or without an encoding, so English alone is left.
    for (const char* plain : {"C", "POSIX", "C.UTF-8"}) {
        LocaleEnvironment locale(nullptr, nullptr, plain);
        EXPECT_EQ(host::chooseVoice("").names, Names{"en"}) << plain;
    }
    LocaleEnvironment none(nullptr, nullptr, nullptr);
    EXPECT_EQ(host::chooseVoice("").names, Names{"en"});
}

TEST(HeadlessSpeech, AnEnvironmentLanguageWithoutAVoiceFallsBackToEnglishWithoutAWord) {
    std::string english = playedLog("speech-english", kFinalTestKeys, "--speak=en");
    // The variables have to be set before playedLog starts the program, which takes its language
    // from them because --speak has no value here.
    LocaleEnvironment locale("xx_YY.UTF-8", nullptr, nullptr);
    ProgramRun run;
    std::string fallback = playedLog("speech-env-xx", kFinalTestKeys, "--speak", &run);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    // Compares the number of lines rather than the text, so it shows that as many sounds and words
    // were logged as with the English voice.
    EXPECT_EQ(readLog(fallback).size(), readLog(english).size());
    EXPECT_NE(fallback.find(" speak "), std::string::npos);
}

} // namespace
} // namespace quillabee::testing
