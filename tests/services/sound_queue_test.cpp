#include <gtest/gtest.h>

#include "services/services.h"
#include "support/test_host.h"

namespace quillabee {
namespace {

using testing::TestHost;

constexpr Sound kTone{Sound::Kind::Tone, 440, 0.4375, 0.5};
constexpr Sound kPause{Sound::Kind::Pause, 0, 0, 0.25};

struct SoundQueueFixture : ::testing::Test {
    TestHost host;
    Services services{host};
    SoundQueue& queue = services.sounds;
};

// Each sound starts when the one before has ended, or at once when the queue has run dry or
// was emptied; the host is told that start.
TEST_F(SoundQueueFixture, EachSoundStartsWhenTheQueueBeforeItEnds) {
    struct Step {
        double now;
        Sound sound;
        bool silenceFirst;
        double start;
    };
    const Step steps[] = {
        {0, kTone, false, 0},      // an empty queue: now
        {0.1, kPause, false, 0.5}, // behind the tone
        {0.2, kTone, false, 0.75}, // behind the pause
        {0.3, kTone, true, 0.3},   // the queue was emptied: now
        {5, kTone, false, 5},      // the queue ran dry long ago: now
    };
    for (const Step& step : steps) {
        host.clock.now = step.now;
        if (step.silenceFirst) {
            queue.silence();
        }
        EXPECT_DOUBLE_EQ(queue.queue(step.sound).startSeconds, step.start) << "at " << step.now;
        EXPECT_DOUBLE_EQ(host.sounds.back().startSeconds, step.start) << "at " << step.now;
    }
    EXPECT_DOUBLE_EQ(queue.endSeconds(), 5.5);
    EXPECT_EQ(host.silenceCount, 1);
}

// Words start behind the notes before them; the notes after them wait as long as the host
// says the words take, and not at all when it cannot tell.
TEST_F(SoundQueueFixture, WordsTakeTheirPlaceForAsLongAsTheHostSaysTheyLast) {
    host.speechSecondsPerByte = 0.1;
    queue.queue(kTone);
    services.speech.say("cat");
    EXPECT_DOUBLE_EQ(queue.queue(kPause).startSeconds, 0.8);
    ASSERT_EQ(host.spoken.size(), 1u);
    EXPECT_DOUBLE_EQ(host.spoken[0].startSeconds, 0.5);

    host.speechSecondsPerByte = 0;
    services.speech.say("dog");
    EXPECT_DOUBLE_EQ(host.spoken[1].startSeconds, 1.05);
    EXPECT_DOUBLE_EQ(queue.queue(kPause).startSeconds, 1.05);
}

TEST_F(SoundQueueFixture, AForegroundTuneAfterWordsReturnsOnceTheyAndItHaveEnded) {
    host.speechSecondsPerByte = 0.25;
    services.speech.say("owl");           // 0.75 s
    services.tunes.playTune("T120 L4 C"); // half a second
    EXPECT_DOUBLE_EQ(host.clock.now, 1.25);
}

} // namespace
} // namespace quillabee
