#include "host/headless/sound_log.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quillabee::host {
namespace {

TEST(SoundLogLine, WritesEachKindOfSound) {
    EXPECT_EQ(soundLogLine(43200, Sound{Sound::Kind::Tone, 440, 0.4375, 0.5}),
              "43200.00 tone 440.00 0.4375 0.5000");
    EXPECT_EQ(soundLogLine(43200.5, Sound{Sound::Kind::Pause, 0, 0, 0.25}), "43200.50 pause 0.2500");
    EXPECT_EQ(soundLogLine(43201, Sound{Sound::Kind::Bell, 800, 0.25, 0.25}), "43201.00 bell");
    // Middle C of octave 2 at T120, a quarter: 261.6256 Hz, sounding 7/8 of 0.5 s.
    EXPECT_EQ(soundLogLine(0, Sound{Sound::Kind::Tone, 261.6255653, 0.4375, 0.5}),
              "0.00 tone 261.63 0.4375 0.5000");
}

Sound startingAt(Sound sound, double startSeconds) {
    sound.startSeconds = startSeconds;
    return sound;
}

// Each line gives the time of day at which its sound starts, wrapping at midnight.
TEST(SoundLog, WritesEachSoundAtItsStartAsATimeOfDay) {
    std::ostringstream out;
    SoundLog log(&out, 86399.75);
    log.write(startingAt(Sound{Sound::Kind::Pause, 0, 0, 0.5}, 0));
    log.write(startingAt(Sound{Sound::Kind::Bell, 800, 0.25, 0.25}, 0.5));
    log.writeSpeech("caf\xC3\xA9", 0.75, 0.62134);
    EXPECT_EQ(out.str(), "86399.75 pause 0.5000\n0.25 bell\n0.50 speak 0.6213 \"caf\xC3\xA9\"\n");
}

TEST(SoundLog, WithoutAStreamWritesNothingAndDoesNotFail) {
    SoundLog log(nullptr, 0);
    EXPECT_NO_THROW(log.write(Sound{Sound::Kind::Pause, 0, 0, 0.5}));
    EXPECT_NO_THROW(log.writeSpeech("cat", 0, 1));
    EXPECT_NO_THROW(log.writeSpeech("x", 1, std::nullopt));
}

} // namespace
} // namespace quillabee::host
