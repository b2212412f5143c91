/*
 * Checks speech from a single log line up to the whole program. Some tests drive a HeadlessHost
 * directly and compare its sound log as text. The HeadlessSpeech tests run the built quillabee
 * program on scripted keys and a word list, often through playedLog, and judge order and timing
 * from the records that readLog makes of the log. Others call SpeechHelper, findVoice and
 * chooseVoice in the test process. LocaleEnvironment changes that process's environment, which a
 * program started during its life inherits.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "host/headless/headless_host.h"
#include "host/headless/sound_log.h"
#include "services/services.h"
#include "speech/espeak_voice.h"
#include "speech/speech_worker.h"
#include "support/run_program.h"

namespace quillabee::testing {
namespace {

using host::HeadlessHost;

TEST(SpeechSamples, TakenToTheDevicesRateAtTheTunesLoudnessAndNeverClipped) {
    // A quiet square wave of 100 samples at 22050 Hz between silences.
    host::SpeechClip clip{22050, std::vector<std::int16_t>(50, 0)};
    for (int i = 0; i < 100; ++i) {
        clip.samples.push_back(static_cast<std::int16_t>(i % 10 < 5 ? 1000 : -1000));
    }
    clip.samples.resize(clip.samples.size() + 50, 0);
    std::vector<std::int16_t> out = host::deviceSamples(clip, 44100, 8192, 30000);
    EXPECT_EQ(out.size(), 2 * clip.samples.size());
    EXPECT_EQ(out[0], 0);
    // Measured over the wave alone the level is 1000 and the gain 8.192. If the silence counted, a
    // mean of 500 would double the gain and miss the tolerance of about 819.
    EXPECT_NEAR(std::abs(out[110]), 8192, 8192 * 0.1) << "the loudness of the words, not of the silence";
    // A loud clip is rounded off below the limit, never cut at full scale.
    host::SpeechClip loud{22050, {0, 32767, -32768, 20000, 0}};
    for (std::int16_t s : host::deviceSamples(loud, 22050, 30000, 30000)) {
        EXPECT_LT(std::abs(s), 30000);
    }
}

TEST(SoundLogSpeech, TheLineHoldsTheStartTheLengthAndTheTextEscaped) {
    // The start has two decimals and the length four, so 0.62134 becomes 0.6213. UTF-8 bytes pass
    // unchanged, while a quote or backslash in the text gets a backslash before it.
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
    // Setting speechSeconds is what makes this host speak. It returns the length of a text, here
    // 0.1 seconds a byte, so the times in the log can be worked out by hand.
    options.speechSeconds = [&](std::string_view text) {
        ++synthesised;
        return 0.1 * static_cast<double>(text.size());
    };
    HeadlessHost host(std::move(options));
    Services services(host);
    // MB plays in the background, so the clock stays at 100 and the next calls queue up behind the
    // note. ML sounds the note for its full length, hence two equal fields of 0.5000.
    services.tunes.playTune("MB ML O2 T120 A"); // a half second
    // The callback gets the three code page bytes and answers 0.3, although the logged UTF-8 form
    // has four bytes. The word runs from 100.50 to 100.80.
    services.speech.say("B\x84r");              // code page bytes, logged in UTF-8
    services.tunes.playTune("P4");
    // Counts from the start of the day, so the clock moves to 105. The queue ran out at 101.30,
    // which is why cat starts at once.
    host.idleUntil(5);
    services.speech.say("cat");
    // Drops what is left of cat, so x starts at 105.00 and not at 105.30; the line for cat stays
    // in the log.
    services.tunes.silence();
    services.speech.say("x");
    EXPECT_EQ(log.str(), "100.00 tone 440.00 0.5000 0.5000\n"
                         "100.50 speak 0.3000 \"B\xC3\xA4r\"\n"
                         "100.80 pause 0.5000\n"
                         "105.00 speak 0.3000 \"cat\"\n"
                         "105.00 speak 0.1000 \"x\"\n");
    EXPECT_EQ(synthesised, 3);
}

TEST(SoundLogSpeech, WithoutSpeechAHostLogsNoSpeechAndTheWordsTakeNoTime) {
    std::ostringstream log;
    HeadlessHost::Options options;
    // speechSeconds stays empty, which leaves speech off. The pause starts at the default start of
    // day, as if nothing had been said.
    options.soundLog = &log;
    HeadlessHost host(std::move(options));
    Services services(host);
    services.speech.say("cat");
    services.tunes.playTune("MB P4");
    EXPECT_EQ(log.str(), "43200.00 pause 0.5000\n");
}

// One parsed line of the sound log. text keeps the log's escapes and is empty for tones and
// pauses; length stays 0 for speak-failed, which has no length field.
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
        if (parsed.kind == "speak" || parsed.kind == "speak-failed") {
            if (parsed.kind == "speak") {
                fields >> parsed.length;
            }
            std::size_t quote = line.find('"');
            // Takes what lies between the first quote and the closing one, which must end the
            // line. With 23 characters and the first quote at 18, that is 3 characters from 19.
            parsed.text = line.substr(quote + 1, line.size() - quote - 2);
        } else if (parsed.kind == "tone") {
            double hz = 0, sounding = 0;
            // Of the two times in a tone line, the second is how long the note holds up the next
            // sound, so that one is the length.
            fields >> hz >> sounding >> parsed.length;
        } else if (parsed.kind == "pause") {
            fields >> parsed.length;
        } else {
            parsed.length = 0.25;
        }
        lines.push_back(parsed);
    }
    return lines;
}

// Plays a fixed list of ten words and returns the sound log. run, when given, receives the exit
// code and output as well.
std::string playedLog(const std::string& name, const std::string& keys, const std::string& options,
                      ProgramRun* run = nullptr) {
    ScratchDirectory scratch(name);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program opens it.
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
            // Starts are printed in hundredths but lengths in ten-thousandths, so the comparison
            // needs slack: speech at 100.50 for 0.6243 seconds ends at 101.1243, while the next
            // start reads 101.12.
            EXPECT_GE(log[i].start + 0.006, log[i - 1].start + log[i - 1].length) << i;
        }
        if (i + 1 < log.size()) {
            EXPECT_GE(log[i + 1].start + 0.006, log[i].start + log[i].length) << i;
        }
    }
    // Ten words give twelve texts: dog comes again after the wrong answer log, and sun again for
    // F5.
    std::vector<std::string> expected = {
        "cat",        "dog", "dog", "sun", "sun", "tree", "fish", "milk", "bird", "rain", "say \\\"hi\\\"",
        "caf\xC3\xA9"};
    EXPECT_EQ(spoken, expected);
    // The right word after a wrong answer follows the wrong-answer tune's two notes.
    auto isDog = [](const LogLine& l) { return l.text == "dog"; };
    // Steps past the first dog, the prompt, so that the search finds the repeat.
    auto dogAgain = std::find_if(std::find_if(log.begin(), log.end(), isDog) + 1, log.end(), isDog);
    ASSERT_NE(dogAgain, log.end());
    EXPECT_EQ((dogAgain - 1)->kind, "tone");
    EXPECT_EQ((dogAgain - 2)->kind, "tone");
}

TEST(HeadlessSpeech, WithoutTheOptionTheLogIsTheSameLessTheSpeech) {
    std::string plain = playedLog("speech-none", kFinalTestKeys, "");
    // Rules out speak-failed lines too, as they contain the same word. The search for a tone shows
    // that the log is not simply empty.
    EXPECT_EQ(plain.find("speak"), std::string::npos);
    EXPECT_NE(plain.find(" tone "), std::string::npos);
    // The same tunes with speech; only their start times move behind the words.
    std::vector<LogLine> spoken = readLog(playedLog("speech-some", kFinalTestKeys, "--speak"));
    std::vector<LogLine> silent = readLog(plain);
    // Takes out speak lines alone. A speak-failed line would stay and make the sizes differ, so
    // the words must also have been synthesised.
    std::erase_if(spoken, [](const LogLine& l) { return l.kind == "speak"; });
    ASSERT_EQ(spoken.size(), silent.size());
    for (std::size_t i = 0; i < silent.size(); ++i) {
        EXPECT_EQ(spoken[i].kind, silent[i].kind);
        EXPECT_EQ(spoken[i].length, silent[i].length);
    }
}

// Gives the texts in log order, including those the voice library failed on.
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
    // The list in playedLog has no sentences, so this test writes its own. Blanks around the bar
    // and at the end of a line are dropped, and an empty sentence counts as none: sun is said
    // once.
    ScratchDirectory scratch("speech-sentences");
    std::ofstream(scratch / "keys.txt", std::ios::binary)
        << "Ann\n1\n {F5}{F5}there\nlog\nsun\ntree\nfish\nmilk\nbird\nrain\nowl\ncat\n 0\n";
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
        EXPECT_EQ(line.kind == "speak" && line.length <= 0.1, false) << "synthesised: " << line.text;
    }
    // The sentence is only said: the screens are those of the list without sentences.
    EXPECT_EQ(run.out, "");
}

TEST(HeadlessSpeech, ASlowerRateTakesLongerToSayTheSameWords) {
    // rate is both the option and part of the directory name, which keeps the runs apart. A log
    // without cat yields 0, which fails at least one comparison below.
    auto lengthOfCat = [](const std::string& rate) {
        std::vector<LogLine> log =
            readLog(playedLog("speech-rate-" + rate, kFinalTestKeys, "--speak=en " + rate));
        auto cat = std::find_if(log.begin(), log.end(), [](const LogLine& l) { return l.text == "cat"; });
        return cat == log.end() ? 0.0 : cat->length;
    };
    const double slow = lengthOfCat("--speak-rate=50"), usual = lengthOfCat(""),
                 fast = lengthOfCat("--speak-rate=200");
    EXPECT_GT(slow, usual * 1.3);
    EXPECT_GT(usual, fast * 1.3);
    EXPECT_GT(fast, 0.05);
}

TEST(HeadlessSpeech, AWordThatCrashesTheVoiceLibraryIsNotSaidAndTheGameGoesOn) {
    ScratchDirectory scratch("speech-crash");
    // The text '-a crashes the library with the Vietnamese voice. It is the first and the last
    // word, answered right and then with x, so it comes up three times.
    std::ofstream(scratch / "keys.txt", std::ios::binary) << "Ann\n1\n '-a\nb\nc\nd\ne\nf\ng\nh\ni\nx\n 0\n";
    std::ofstream(scratch / "week.txt", std::ios::binary) << "'-a\nb\nc\nd\ne\nf\ng\nh\ni\n'-a\n";
    ProgramRun run =
        runBuiltProgram("quillabee", "--headless --speak=vi --keys " + (scratch / "keys.txt").string() +
                                         " --words " + (scratch / "week.txt").string() + " --sound-log " +
                                         (scratch / "sound.log").string());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "quillabee: speech failed on '-a (the voice library stopped); the game goes on, "
                          "without the words it cannot say\n")
        << "told once for three failures";
    std::vector<LogLine> log = readLog(readWholeFile(scratch / "sound.log"));
    std::vector<std::string> failed, said;
    for (const LogLine& line : log) {
        if (line.kind == "speak-failed") {
            failed.push_back(line.text);
        } else if (line.kind == "speak") {
            said.push_back(line.text);
        }
    }
    EXPECT_EQ(failed, (std::vector<std::string>{"'-a", "'-a", "'-a"}))
        << "word 1, word 10, and after its wrong answer";
    EXPECT_EQ(said, (std::vector<std::string>{"b", "c", "d", "e", "f", "g", "h", "i"}))
        << "the helper restarted";
}

TEST(SpeechHelperProcess, ACrashCostsOneTextLeavesNoProcessBehindAndOnlyListedVoicesLoad) {
    std::ostringstream errors;
    auto noChildLeft = [] {
        errno = 0;
        return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
    };
    {
        host::SpeechHelper helper({.voice = "Vietnamese (Northern)",
                                   .ratePercent = 100,
                                   .helperProgram = QUILLABEE_BINARY_DIR "/quillabee"},
                                  errors);
        // Shows that the helper works before the crash, so the failure that follows belongs to the
        // text and not to the start.
        EXPECT_TRUE(helper.say("xin"));
        EXPECT_FALSE(helper.say("'-a"));
        EXPECT_TRUE(noChildLeft()) << "the crashed helper is reaped at once, no zombie";
        std::optional<host::SpeechClip> again = helper.say("xin");
        ASSERT_TRUE(again) << "a new helper";
        EXPECT_GT(again->seconds(), 0.1);
    }
    EXPECT_TRUE(noChildLeft()) << "the helper ends with its owner";
    EXPECT_EQ(errors.str(), "quillabee: speech failed on '-a (the voice library stopped); the game goes on, "
                            "without the words it cannot say\n");

    std::ostringstream refused;
    // Passes the name on without findVoice. path is still alive at the last check, so a helper
    // that could not start has to be reaped before the destructor runs.
    host::SpeechHelper path({.voice = "../../../../etc/passwd",
                             .ratePercent = 100,
                             .helperProgram = QUILLABEE_BINARY_DIR "/quillabee"},
                            refused);
    EXPECT_FALSE(path.say("cat"));
    EXPECT_EQ(refused.str(), "quillabee: speech cannot start (espeak-ng cannot load the voice "
                             "../../../../etc/passwd); playing without speech\n");
    EXPECT_TRUE(noChildLeft());
}

TEST(HeadlessSpeech, AVoiceThatCannotBeFoundIsRefusedWithTheNearestOnes) {
    ProgramRun run;
    // The returned log is ignored; the exit code and the message count. A voice named in the
    // option has to exist, unlike one from the environment.
    playedLog("speech-unknown", kFinalTestKeys, "--speak=eng", &run);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors, "quillabee: --speak: there is no espeak-ng voice eng; the nearest are en, an, bg "
                          "(quillabee --list-voices lists them all)\n");
}

// Sets the locale variables for one test and puts them back after it.
class LocaleEnvironment {
public:
    LocaleEnvironment(const char* all, const char* messages, const char* lang) {
        // Saves all three variables before changing one. The value is copied into a string because
        // the pointer from getenv may become invalid once the variable is set again.
        for (const char* name : kNames) {
            const char* old = std::getenv(name);
            saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
        }
        set("LC_ALL", all), set("LC_MESSAGES", messages), set("LANG", lang);
    }
    ~LocaleEnvironment() {
        // saved_ was filled in the order of kNames, so one index joins name and old value.
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        }
    }
    // A copy would restore the variables a second time, whenever it happened to be destroyed.
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // nullptr removes the variable, while an empty string leaves it set but empty; the tests use
    // both. The 1 tells setenv to overwrite.
    static void set(const char* name, const char* value) {
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    }
    // nullopt marks a variable that did not exist, as distinct from an empty one.
    std::vector<std::optional<std::string>> saved_;
};

struct VoiceCase {
    const char* asked;
    const char* found; // nullptr: refused
};

class VoiceNames : public ::testing::TestWithParam<VoiceCase> {};

TEST_P(VoiceNames, AnyUsualSpellingFindsAListedVoiceAndNothingElseReachesTheLibrary) {
    const VoiceCase& voice = GetParam();
    host::VoiceLookup lookup = host::findVoice(voice.asked, host::installedVoices());
    if (voice.found != nullptr) {
        EXPECT_EQ(lookup.name, std::optional<std::string>(voice.found));
        EXPECT_TRUE(lookup.nearest.empty());
    } else {
        EXPECT_EQ(lookup.name, std::nullopt);
        EXPECT_EQ(lookup.nearest.size(), 3U) << "the nearest voices are named";
    }
}

// Case does not matter, and underscores pass for hyphens or spaces. A locale name loses its
// encoding and modifier, so de_AT.UTF-8@euro ends at German. A request that merely contains a
// known language, such as gmw/en or -en, is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, VoiceNames,
    ::testing::Values(
        VoiceCase{"en-gb", "English (Great Britain)"}, VoiceCase{"en-GB", "English (Great Britain)"},
        VoiceCase{"en_GB.UTF-8", "English (Great Britain)"}, VoiceCase{"EN", "English (Great Britain)"},
        VoiceCase{"en-us", "English (America)"}, VoiceCase{"de-DE", "German"},
        VoiceCase{"de_AT.UTF-8@euro", "German"}, VoiceCase{"pt-br", "Portuguese (Brazil)"},
        VoiceCase{"pt", "Portuguese (Portugal)"}, VoiceCase{"vi", "Vietnamese (Northern)"},
        VoiceCase{"English_(Great_Britain)", "English (Great Britain)"}, VoiceCase{"xx", nullptr},
        VoiceCase{"", nullptr}, VoiceCase{"..", nullptr}, VoiceCase{"gmw", nullptr},
        VoiceCase{"gmw/en", nullptr}, VoiceCase{"/usr/share/espeak-ng-data/voices/gmw/en", nullptr},
        VoiceCase{"en+../../../../etc/shadow", nullptr}, VoiceCase{"-en", nullptr}));

TEST(SpeechVoice, LangWhenGivenElseTheEnvironmentInItsOrderElseEnglish) {
    using Voice = std::optional<std::string>;
    {
        // The arguments are LC_ALL, LC_MESSAGES and LANG. LC_ALL wins here, and a language given
        // to chooseVoice goes before all three.
        LocaleEnvironment locale("de_AT.UTF-8@euro", "fr_FR.UTF-8", "es_ES.UTF-8");
        EXPECT_EQ(host::chooseVoice(""), Voice("German"));
        EXPECT_EQ(host::chooseVoice("fr-FR"), Voice("French (France)"));
        EXPECT_THROW(host::chooseVoice("xx"), host::VoiceRefused);
    }
    {
        // LC_ALL is set but empty, which counts as unset, so LC_MESSAGES decides before LANG.
        LocaleEnvironment locale("", "fr_BE.UTF-8", "es_ES.UTF-8");
        EXPECT_EQ(host::chooseVoice(""), Voice("French (Belgium)"));
    }
    // A language of the environment that espeak-ng lacks, or none, is English without a word.
    for (const char* plain : {"C", "POSIX", "C.UTF-8", "xx_YY.UTF-8", "../../etc/passwd"}) {
        // Declared inside the loop, so the old values are back before the next round saves them.
        LocaleEnvironment locale(nullptr, nullptr, plain);
        EXPECT_EQ(host::chooseVoice(""), Voice("English (Great Britain)")) << plain;
    }
    LocaleEnvironment none(nullptr, nullptr, nullptr);
    EXPECT_EQ(host::chooseVoice(""), Voice("English (Great Britain)"));
}

TEST(HeadlessSpeech, AnEnvironmentLanguageWithoutAVoiceFallsBackToEnglishWithoutAWord) {
    std::string english = playedLog("speech-english", kFinalTestKeys, "--speak=en");
    // Set after the first run, so just the second program inherits the unknown language. Without a
    // value, --speak takes the language from the environment.
    LocaleEnvironment locale("xx_YY.UTF-8", nullptr, nullptr);
    ProgramRun run;
    std::string fallback = playedLog("speech-env-xx", kFinalTestKeys, "--speak", &run);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    // Equal line counts show that no sound was lost in the fallback; the check after it shows that
    // words were said and not just tunes played.
    EXPECT_EQ(readLog(fallback).size(), readLog(english).size());
    EXPECT_NE(fallback.find(" speak "), std::string::npos);
}

} // namespace
} // namespace quillabee::testing
