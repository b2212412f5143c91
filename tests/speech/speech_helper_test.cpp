/*
 * Checks the way from a requested voice and a text to samples a sound device can play.
 * SpeechHelper is given texts to say by way of a child process, and the tests look at the clip,
 * the one error line and the processes left behind. Some of them use a stub that fails on cue,
 * others the built quillabee program with the real library. The remaining tests cover resampling
 * and how a spelling or the locale environment leads to a listed voice.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <optional>
#include <sstream>

#include "speech/espeak_voice.h"
#include "speech/speech_worker.h"
#include "support/locale_environment.h"
#include "text/spoken_text.h"

namespace quillabee::testing {
namespace {

TEST(SpeechSamples, TakenToTheDevicesRateAtTheTunesLoudnessAndNeverClipped) {
    // A quiet square wave of 100 samples at 22050 Hz between silences.
    host::SpeechClip clip{22050, std::vector<std::int16_t>(50, 0)};
    for (int i = 0; i < 100; ++i) {
        clip.samples.push_back(static_cast<std::int16_t>(i % 10 < 5 ? 1000 : -1000));
    }
    clip.samples.resize(clip.samples.size() + 50, 0);
    std::vector<std::int16_t> out = host::deviceSamples(clip, 44100, 8192, 30000);
    ASSERT_EQ(out.size(), 2 * clip.samples.size());
    EXPECT_EQ(out[0], 0);
    // At twice the rate, index 110 is source sample 55, inside the wave, so 1000 has to become
    // about 8192. Half of the clip is silence: an RMS over all 200 samples would be about 707 and
    // give about 11585, far outside the ten percent allowed.
    EXPECT_NEAR(std::abs(out[110]), 8192, 8192 * 0.1) << "the loudness of the words, not of the silence";
    // A loud clip is rounded off below the limit, never cut at full scale.
    host::SpeechClip loud{22050, {0, 32767, -32768, 20000, 0}};
    // The rates are equal here, so scaling and limiting act alone, on input that holds both ends
    // of the 16-bit range.
    for (std::int16_t s : host::deviceSamples(loud, 22050, 30000, 30000)) {
        EXPECT_LT(std::abs(s), 30000);
    }
}

bool noChildLeft() {
    // waitpid returns 0 while a child still runs and a process id for one that ended but was not
    // yet reaped, so -1 with ECHILD means there is no child at all. WNOHANG keeps the check from
    // blocking on a live helper.
    errno = 0;
    return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// Names crash and not crash again, so an exact match also shows that the second failure added
// nothing.
const std::string kFailedOnCrash = "quillabee: speech failed on crash (the voice library stopped); the game "
                                   "goes on, without the words it cannot say\n";

// A stand-in helper (tests/support/speech_helper_stub.cpp) that dies on a text beginning with
// "crash" and never answers one beginning with "stall".
TEST(SpeechHelperProcess, ACrashCostsOneTextAndLeavesNoProcessBehind) {
    std::ostringstream errors;
    {
        // Lives in an inner block so that its destructor has run before the last two checks.
        host::SpeechHelper helper({.voice = "any", .helperProgram = QUILLABEE_SPEECH_STUB}, errors);
        EXPECT_TRUE(helper.say("xin"));
        EXPECT_FALSE(helper.say("crash"));
        EXPECT_TRUE(noChildLeft()) << "the crashed helper is reaped at once, no zombie";
        std::optional<host::SpeechClip> again = helper.say("xin");
        ASSERT_TRUE(again) << "a new helper";
        EXPECT_NEAR(again->seconds(), 0.3, 0.01);
        EXPECT_FALSE(helper.say("crash again"));
    }
    EXPECT_TRUE(noChildLeft()) << "the helper ends with its owner";
    EXPECT_EQ(errors.str(), kFailedOnCrash) << "the first failure alone is told";
}

TEST(SpeechHelperProcess, AHelperThatStallsIsEndedAtTheLimitAndTheNextTextHasANewOne) {
    std::ostringstream errors;
    {
        // The limit is how long this test waits for a helper that never answers "stall".
        host::SpeechHelper helper({.voice = "any",
                                   .helperProgram = QUILLABEE_SPEECH_STUB,
                                   .replyLimit = std::chrono::milliseconds(3'000)},
                                  errors);
        EXPECT_FALSE(helper.say("stall"));
        EXPECT_TRUE(noChildLeft()) << "the stalled helper is killed and reaped";
        std::optional<host::SpeechClip> next = helper.say("cat");
        ASSERT_TRUE(next);
        EXPECT_NEAR(next->seconds(), 0.3, 0.01);
    }
    EXPECT_TRUE(noChildLeft());
    EXPECT_EQ(errors.str(),
              "quillabee: speech failed on stall (the voice library stopped); the game goes on, "
              "without the words it cannot say\n");
}

TEST(SpeechHelperProcess, OnlyListedVoicesLoadAndOnlyWholePercentsInRange) {
    std::ostringstream refused;
    host::SpeechHelper path({.voice = "../../../../etc/passwd",
                             .ratePercent = 100,
                             .helperProgram = QUILLABEE_BINARY_DIR "/quillabee"},
                            refused);
    EXPECT_FALSE(path.say("cat"));
    EXPECT_EQ(refused.str(), "quillabee: speech cannot start (espeak-ng cannot load the voice "
                             "../../../../etc/passwd); playing without speech\n");
    EXPECT_TRUE(noChildLeft());
    // 49 and 201 lie just outside the range of 50 to 200. The rest are forms a lenient number
    // parser might take in part, such as a trailing letter, a sign, a leading space or an
    // exponent.
    for (std::string_view rate : {"50x", "99999999", "-100", "+100", "49", "201", "", " 100", "1e2"}) {
        EXPECT_EQ(host::ratePercentOf(rate), std::nullopt) << rate;
        std::string_view arguments[] = {"English (Great Britain)", rate};
        // Runs in the test's own process, so the exit status arrives as a return value. The voice
        // name is a listed one, which leaves the rate as the reason for the 2.
        EXPECT_EQ(host::runSpeechHelper(arguments), 2) << rate;
    }
    for (int rate : {50, 100, 200}) {
        EXPECT_EQ(host::ratePercentOf(std::to_string(rate)), rate);
    }
}

// With the real voice library: the longest sentence a word list takes, of the shortest words (a
// digit is a word), is said at the slowest speed.
TEST(SpeechHelperProcess, TheLongestSentenceAListTakesIsSaidAtTheSlowestSpeed) {
    std::string sentence;
    // Fills the sentence to exactly kLongestSpokenText bytes, two at a time while two fit, else
    // one: a limit of 5 would give sizes 2, 4 and 5.
    while (sentence.size() < kLongestSpokenText) {
        sentence += sentence.size() + 2 <= kLongestSpokenText ? "1 " : "1";
    }
    std::ostringstream errors;
    host::SpeechHelper helper({.voice = "English (Great Britain)",
                               .ratePercent = host::kSlowestRatePercent,
                               .helperProgram = QUILLABEE_BINARY_DIR "/quillabee"},
                              errors);
    // No replyLimit is set, so the default has to leave time to synthesise more than 150 seconds
    // of speech.
    std::optional<host::SpeechClip> said = helper.say(sentence);
    ASSERT_TRUE(said) << errors.str();
    EXPECT_GT(said->seconds(), 150.0) << "five hundred words";
    EXPECT_EQ(errors.str(), "");
}

struct VoiceCase {
    const char* asked;
    const char* found; // nullptr: refused
};

class VoiceNames : public ::testing::TestWithParam<VoiceCase> {};

TEST_P(VoiceNames, AnyUsualSpellingFindsAListedVoiceAndNothingElseReachesTheLibrary) {
    const VoiceCase& voice = GetParam();
    // A lookup gives either a name or the nearest voices, not both; even an empty request gets
    // three suggestions.
    host::VoiceLookup lookup = host::findVoice(voice.asked, host::installedVoices());
    if (voice.found != nullptr) {
        EXPECT_EQ(lookup.name, std::optional<std::string>(voice.found));
        EXPECT_TRUE(lookup.nearest.empty());
    } else {
        EXPECT_EQ(lookup.name, std::nullopt);
        EXPECT_EQ(lookup.nearest.size(), 3U) << "the nearest voices are named";
    }
}

// The accepted rows vary case, separators, encoding and modifier, and de_AT shows a region giving
// way to its language. The refused rows hold paths and stray signs around en, which must not be
// trimmed down to it.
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
        LocaleEnvironment locale("de_AT.UTF-8@euro", "fr_FR.UTF-8", "es_ES.UTF-8");
        EXPECT_EQ(host::chooseVoice(""), Voice("German"));
        EXPECT_EQ(host::chooseVoice("fr-FR"), Voice("French (France)"));
        // A language asked for outright must exist, so xx throws, while xx_YY from the environment
        // further down quietly gives English.
        EXPECT_THROW(host::chooseVoice("xx"), host::VoiceRefused);
    }
    {
        LocaleEnvironment locale("", "fr_BE.UTF-8", "es_ES.UTF-8");
        // An empty first value counts as not set, so the second one decides and the third is not
        // reached.
        EXPECT_EQ(host::chooseVoice(""), Voice("French (Belgium)"));
    }
    // A language of the environment that espeak-ng lacks, or none, is English without a word.
    for (const char* plain : {"C", "POSIX", "C.UTF-8", "xx_YY.UTF-8", "../../etc/passwd"}) {
        LocaleEnvironment locale(nullptr, nullptr, plain);
        EXPECT_EQ(host::chooseVoice(""), Voice("English (Great Britain)")) << plain;
    }
    LocaleEnvironment none(nullptr, nullptr, nullptr);
    EXPECT_EQ(host::chooseVoice(""), Voice("English (Great Britain)"));
}

} // namespace
} // namespace quillabee::testing
