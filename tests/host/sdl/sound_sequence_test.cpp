/*
 * Checks that a SoundSequence plays notes and speech in the order queued, whatever buffer sizes it
 * is rendered in. Speech is queued as a shared object that may be filled in later, and what stands
 * behind it waits until it is ready. Constant sample values mark the speech, so that it can be
 * told from the notes in the output.
 */
#include "host/sdl/sound_sequence.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillabee::host {
namespace {

// One sample a millisecond, so 0.05 s is 50 samples.
constexpr int kRate = 1000;

// Shared, so that a test can queue the speech first and supply its samples afterwards.
std::shared_ptr<PendingSpeech> speech(std::vector<std::int16_t> samples, bool ready = true) {
    auto pending = std::make_shared<PendingSpeech>();
    pending->samples = std::move(samples);
    pending->ready = ready;
    return pending;
}

std::vector<std::int16_t> rendered(SoundSequence& sequence, std::size_t count) {
    // Filled with 1 so that a sample render leaves unwritten is not mistaken for silence.
    std::vector<std::int16_t> out(count, 1);
    sequence.render(out);
    return out;
}

TEST(SoundSequence, SpeechFollowsTheNoteAndTheNextNoteFollowsTheSpeech) {
    SoundSequence sequence(kRate);
    sequence.queue(Sound{Sound::Kind::Tone, 100, 0.05, 0.05}); // 50 samples
    sequence.queueSpeech(speech(std::vector<std::int16_t>(30, 1234)));
    sequence.queue(Sound{Sound::Kind::Tone, 100, 0.2, 0.2});
    std::vector<std::int16_t> first = rendered(sequence, 100);
    // The note and its fade; the speech starts in the next buffer, once the tones are quiet.
    EXPECT_NE(first[10], 0);
    EXPECT_EQ(first[99], 0);
    EXPECT_EQ(std::count(first.begin(), first.end(), 1234), 0);
    std::vector<std::int16_t> second = rendered(sequence, 100);
    EXPECT_EQ(std::vector<std::int16_t>(second.begin(), second.begin() + 30),
              std::vector<std::int16_t>(30, 1234));
    // Then the second note at once, in the same buffer.
    EXPECT_NE(second[40], 0);
    EXPECT_NE(second[40], 1234);
    EXPECT_FALSE(sequence.quiet());
    // The second note has 200 samples and about 70 have been played, so this covers the rest and
    // its fade.
    rendered(sequence, 200);
    EXPECT_TRUE(sequence.quiet());
}

TEST(SoundSequence, SpeechNotYetSynthesisedHoldsTheQueue) {
    SoundSequence sequence(kRate);
    auto pending = speech({}, false);
    sequence.queueSpeech(pending);
    sequence.queue(Sound{Sound::Kind::Tone, 100, 0.05, 0.05});
    std::vector<std::int16_t> waiting = rendered(sequence, 50);
    EXPECT_EQ(waiting, std::vector<std::int16_t>(50, 0)) << "silence while the words are synthesised";
    pending->samples = std::vector<std::int16_t>(10, 77);
    // Set after the samples, since from here on the sequence may play them.
    pending->ready = true;
    std::vector<std::int16_t> after = rendered(sequence, 50);
    EXPECT_EQ(after[0], 77);
    EXPECT_EQ(after[9], 77);
    EXPECT_NE(after[20], 0) << "the note after it";
}

TEST(SoundSequence, SilenceFadesSpeechOutWithinTheRampAndDropsWhatWaits) {
    SoundSequence sequence(44100);
    sequence.queueSpeech(speech(std::vector<std::int16_t>(44100, 10000)));
    sequence.queue(Sound{Sound::Kind::Tone, 440, 0.5, 0.5});
    rendered(sequence, 100);
    sequence.silence();
    std::vector<std::int16_t> out = rendered(sequence, 400);
    EXPECT_LT(out[1], 10000);
    EXPECT_GT(out[1], 9000) << "a ramp, not a click";
    // The cast cuts off the fraction and the 1 makes up for it, giving the first sample past the
    // ramp.
    const auto rampSamples = static_cast<std::size_t>(SoundSequence::kRampSeconds * 44100) + 1;
    EXPECT_EQ(out[rampSamples], 0);
    EXPECT_EQ(out[399], 0) << "the note queued behind it is dropped too";
    EXPECT_TRUE(sequence.quiet());
}

} // namespace
} // namespace quillabee::host
