/*
 * Pins the wording of sound log lines and the start times given to queued sounds. soundLogLine is
 * checked alone; SoundLog writes to a string stream, and a sound starts at the end of the queue,
 * or now if the queue has already run out.
 */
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

TEST(SoundLog, SoundsFollowEachOtherAndSilenceEmptiesTheQueue) {
    std::ostringstream out;
    SoundLog log(&out);
    Sound tone{Sound::Kind::Tone, 440, 0.4375, 0.5};
    log.queue(tone, 0, 43200);                                    // starts now
    log.queue(Sound{Sound::Kind::Pause, 0, 0, 0.25}, 0.1, 43200); // after the tone
    log.queue(tone, 0.2, 43200);                                  // after the pause
    // The queue would have ended at 0.5 + 0.25 + 0.5 = 1.25. Silence pulls that end back to 0.3,
    // so the next tone is logged at 43200.30, earlier than the line before it.
    log.silence(0.3);
    log.queue(tone, 0.3, 43200); // the queue was emptied: now
    log.queue(tone, 5, 43200);   // the queue ran dry long ago: now
    EXPECT_EQ(out.str(), "43200.00 tone 440.00 0.4375 0.5000\n"
                         "43200.50 pause 0.2500\n"
                         "43200.75 tone 440.00 0.4375 0.5000\n"
                         "43200.30 tone 440.00 0.4375 0.5000\n"
                         "43205.00 tone 440.00 0.4375 0.5000\n");
    EXPECT_DOUBLE_EQ(log.queueEndSeconds(), 5.5);
}

TEST(SoundLog, StartTimesWrapAtMidnight) {
    std::ostringstream out;
    SoundLog log(&out);
    log.queue(Sound{Sound::Kind::Pause, 0, 0, 0.5}, 0, 86399.75);
    // 86399.75 + 0.5 is 86400.25; less the 86400 seconds of a day, the bell starts at 0.25.
    log.queue(Sound{Sound::Kind::Bell, 800, 0.25, 0.25}, 0, 86399.75);
    EXPECT_EQ(out.str(), "86399.75 pause 0.5000\n0.25 bell\n");
}

} // namespace
} // namespace quillabee::host
