/*
 * Checks that speech and music share one timeline in a headless host's log: what is queued starts
 * where the sound before it ends, unless a silence clears the way. The length of spoken words
 * comes from a function in the options, so the expected times can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "host/headless/headless_host.h"
#include "host/headless/sound_log.h"
#include "services/services.h"

namespace quillabee::testing {
namespace {

using host::HeadlessHost;

TEST(SoundLogSpeech, TheLineHoldsTheStartTheLengthAndTheTextEscaped) {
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
    // A tenth of a second a byte: "B\x84r" lasts 0.3 s, so the words arrive here as three code
    // page bytes, not as four bytes of UTF-8.
    options.speechSeconds = [&](std::string_view text) {
        ++synthesised;
        return 0.1 * static_cast<double>(text.size());
    };
    HeadlessHost host(std::move(options));
    Services services(host);
    services.tunes.playTune("MB ML O2 T120 A"); // a half second
    services.speech.say("B\x84r");              // code page bytes, logged in UTF-8
    services.tunes.playTune("P4");
    // The queue runs out at 0.5 + 0.3 + 0.5 = 1.3 s, so "cat" starts at the clock's 5 s.
    host.idleUntil(5);
    services.speech.say("cat");
    // Drops the rest of "cat", so "x" starts at 105.00 as well and not at 105.30.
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
    options.soundLog = &log;
    HeadlessHost host(std::move(options));
    Services services(host);
    services.speech.say("cat");
    services.tunes.playTune("MB P4");
    EXPECT_EQ(log.str(), "43200.00 pause 0.5000\n");
}

} // namespace
} // namespace quillabee::testing
