/*
 * Checks, sample by sample, what a ToneGenerator renders from its queue: a square wave of fixed
 * level, a short ramp where sound starts or stops, silence for the rest of a note, and the next
 * sound from the exact sample where the length ends. The expected positions are seconds times the
 * rate, so 0.1 s is sample 4410.
 */
#include "host/sdl/tone_generator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace quillabee::host {
namespace {

constexpr int kRate = 44100;
constexpr int kRampSamples = 133; // 3 ms at 44100, rounded up

std::vector<std::int16_t> render(ToneGenerator& tones, std::size_t count) {
    // Filled with 1, so that samples left unwritten fail the checks for silence.
    std::vector<std::int16_t> samples(count, 1);
    tones.render(samples);
    return samples;
}

Sound tone(double hz, double soundingSeconds, double lengthSeconds) {
    return Sound{Sound::Kind::Tone, hz, soundingSeconds, lengthSeconds};
}

// Looks at the samples from `from` up to but not including `to`. Zero counts as positive, so a
// fade from above into silence adds no change.
int signChanges(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int changes = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0)) {
            ++changes;
        }
    }
    return changes;
}

TEST(ToneGenerator, SquareWaveAtAQuarterOfFullScale) {
    ToneGenerator tones(kRate);
    tones.queue(tone(441, 1.0, 1.0));
    std::vector<std::int16_t> samples = render(tones, kRate);
    // 441 Hz is a period of exactly 100 samples: 50 up, 50 down, two changes of sign each.
    EXPECT_NEAR(signChanges(samples, 0, samples.size()), 882, 1);
    // Past the ramp the level has to hold at 8192, a quarter of 32768, with no sample in between
    // at a change of sign.
    for (std::size_t i = kRampSamples; i < samples.size(); ++i) {
        ASSERT_EQ(std::abs(samples[i]), 8192) << "sample " << i;
    }
    // Periods start at 100 and 200, so 125 and 225 lie in the middle of an upper half and 175 in
    // the middle of a lower one.
    EXPECT_GT(samples[125], 0);
    EXPECT_LT(samples[175], 0);
    EXPECT_GT(samples[225], 0);
}

TEST(ToneGenerator, RampsInAndOutWithoutAJump) {
    ToneGenerator tones(kRate);
    tones.queue(tone(441, 0.1, 0.2));
    std::vector<std::int16_t> samples = render(tones, 8820);
    // The level climbs by 1/132.3 of full scale a sample where the tone starts...
    for (int i = 0; i < kRampSamples; ++i) {
        // An upper bound just above the true ramp: the first sample may reach 8192 / 132 + 1 = 63,
        // while one step is about 61.9.
        EXPECT_LE(std::abs(samples[static_cast<std::size_t>(i)]), 8192 * (i + 1) / 132 + 1) << "sample " << i;
    }
    // ...and falls the same way where it stops, at 0.1 s.
    EXPECT_EQ(std::abs(samples[4409]), 8192);
    // 66 samples are about half of the 132.3 of the ramp, so the level is near 4096. The tolerance
    // of 100 is less than two steps.
    EXPECT_LT(std::abs(samples[4410 + 66]), 8192 / 2 + 100);
    EXPECT_GT(std::abs(samples[4410 + 66]), 8192 / 2 - 100);
    for (std::size_t i = 4410 + kRampSamples; i < samples.size(); ++i) {
        ASSERT_EQ(samples[i], 0) << "sample " << i;
    }
}

TEST(ToneGenerator, PhaseRunsOnAcrossNotes) {
    // Two legato notes of one pitch sound exactly like one note of their joint length.
    ToneGenerator twoNotes(kRate);
    // Ends after 542.43 samples, in the middle of a period, so a phase restarted by the second
    // note, or a ramp between the two, would break the equality.
    twoNotes.queue(tone(441, 0.0123, 0.0123));
    twoNotes.queue(tone(441, 0.0277, 0.0277));
    ToneGenerator oneNote(kRate);
    oneNote.queue(tone(441, 0.04, 0.04));
    EXPECT_EQ(render(twoNotes, 1764), render(oneNote, 1764));
}

struct NoteCase {
    const char* name;
    Sound sound;
    // Seconds times the rate, rounded up: 0.125 s is 5512.5 samples and gives 5513.
    std::size_t soundingSamples;
    std::size_t lengthSamples;
};

class ToneGeneratorNote : public ::testing::TestWithParam<NoteCase> {};

// Each sound sounds for its part, is silent for the rest and hands over to the next sound
// exactly at its length.
TEST_P(ToneGeneratorNote, SoundsItsPartThenHandsOverAtItsLength) {
    const NoteCase& note = GetParam();
    ToneGenerator tones(kRate);
    tones.queue(note.sound);
    // Marks the hand-over: its first sample has to appear exactly at lengthSamples.
    tones.queue(tone(1000, 0.01, 0.01));
    std::vector<std::int16_t> samples = render(tones, note.lengthSamples + 100);
    for (std::size_t i = 0; i < note.soundingSamples; ++i) {
        ASSERT_NE(samples[i], 0) << "sample " << i;
    }
    // A note that sounded needs its ramp before silence can be expected; one that never sounded is
    // silent from the first sample. For Legato this lies beyond the length, so the loop below
    // checks nothing.
    std::size_t silentFrom = note.soundingSamples == 0 ? 0 : note.soundingSamples + kRampSamples;
    for (std::size_t i = silentFrom; i < note.lengthSamples; ++i) {
        ASSERT_EQ(samples[i], 0) << "sample " << i;
    }
    EXPECT_NE(samples[note.lengthSamples], 0);
}

// The bell sounds for its full length although its sounding time is 0. A tone of 0 Hz, or one
// above half the rate (22050 Hz), stays silent but still takes up its 2205 samples.
INSTANTIATE_TEST_SUITE_P(Sounds, ToneGeneratorNote,
                         ::testing::Values(NoteCase{"Staccato", tone(523.25, 0.1, 0.2), 4410, 8820},
                                           NoteCase{"Legato", tone(261.63, 0.125, 0.125), 5513, 5513},
                                           NoteCase{"Pause", Sound{Sound::Kind::Pause, 0, 0, 0.05}, 0, 2205},
                                           NoteCase{"Bell", Sound{Sound::Kind::Bell, 800, 0, 0.25}, 11025,
                                                    11025},
                                           NoteCase{"NoFrequency", tone(0, 0.05, 0.05), 0, 2205},
                                           NoteCase{"AboveHalfTheRate", tone(30000, 0.05, 0.05), 0, 2205}),
                         [](const ::testing::TestParamInfo<NoteCase>& info) { return info.param.name; });

TEST(ToneGenerator, SilenceEmptiesTheQueueAndStopsAtOnce) {
    ToneGenerator tones(kRate);
    tones.queue(tone(440, 1.0, 1.0));
    tones.queue(tone(660, 1.0, 1.0));
    render(tones, 1000);
    EXPECT_FALSE(tones.quiet());
    tones.silence();
    // Three seconds are more than the two that were queued, so a note left in the queue would be
    // heard.
    std::vector<std::int16_t> samples = render(tones, std::size_t{3} * kRate);
    EXPECT_NE(samples[0], 0); // fading out, not cut off
    for (std::size_t i = kRampSamples; i < samples.size(); ++i) {
        ASSERT_EQ(samples[i], 0) << "sample " << i;
    }
    EXPECT_TRUE(tones.quiet());
}

} // namespace
} // namespace quillabee::host
