#include <gtest/gtest.h>

#include "services/services.h"
#include "support/test_host.h"

namespace quillabee {
namespace {

using testing::TestHost;

struct TunesFixture : ::testing::Test {
    TestHost host;
    Services services{host};
    Tunes& tunes = services.tunes;
};

using PlayTune = TunesFixture;

TEST_F(PlayTune, ForegroundReturnsWhenTheTuneHasEnded) {
    tunes.playTune("CD"); // two quarter notes at T120: 0.5 s each
    EXPECT_DOUBLE_EQ(host.clock.now, 1.0);
    ASSERT_EQ(host.sounds.size(), 2u);
    EXPECT_DOUBLE_EQ(host.sounds[0].startSeconds, 0);
    EXPECT_DOUBLE_EQ(host.sounds[1].startSeconds, 0.5);
    EXPECT_NEAR(host.sounds[1].hz, 1174.66, 0.01);
}

TEST_F(PlayTune, BackgroundReturnsOnceQueuedAndTheNextTuneFollows) {
    tunes.playTune("MB CC");
    EXPECT_DOUBLE_EQ(host.clock.now, 0);
    EXPECT_DOUBLE_EQ(services.sounds.endSeconds(), 1.0);
    host.clock.now = 0.25;
    tunes.playTune("P4 E");
    EXPECT_DOUBLE_EQ(host.clock.now, 0.25);
    ASSERT_EQ(host.sounds.size(), 4u);
    EXPECT_DOUBLE_EQ(host.sounds[2].startSeconds, 1.0);
    EXPECT_DOUBLE_EQ(host.sounds[3].startSeconds, 1.5);
    EXPECT_DOUBLE_EQ(services.sounds.endSeconds(), 2.0);
}

TEST_F(PlayTune, ForegroundWaitsForTheTunesBefore) {
    tunes.playTune("MB C1");
    tunes.playTune("MF C"); // follows the 2-second whole note
    EXPECT_DOUBLE_EQ(host.clock.now, 2.5);
}

TEST_F(PlayTune, OctaveTempoAndArticulationCarryOver) {
    tunes.playTune("MB ML O2 T60");
    tunes.playTune("A");
    ASSERT_EQ(host.sounds.size(), 1u);
    EXPECT_NEAR(host.sounds[0].hz, 440.0, 0.01);
    EXPECT_DOUBLE_EQ(host.sounds[0].lengthSeconds, 1.0);
    EXPECT_DOUBLE_EQ(host.sounds[0].soundingSeconds, 1.0);
    EXPECT_DOUBLE_EQ(host.clock.now, 0) << "still in the background";
}

TEST_F(PlayTune, MalformedStringSoundsNothingAndKeepsTheSettings) {
    EXPECT_THROW(tunes.playTune("MB ML O2 C X"), MusicError);
    EXPECT_TRUE(host.sounds.empty());
    EXPECT_DOUBLE_EQ(host.clock.now, 0);
    // A note played now sounds as on a fresh start: in the foreground, normal, octave 4.
    TestHost freshHost;
    Services fresh{freshHost};
    fresh.tunes.playTune("C");
    tunes.playTune("C");
    ASSERT_EQ(host.sounds.size(), 1u);
    EXPECT_DOUBLE_EQ(host.sounds[0].hz, freshHost.sounds.at(0).hz);
    EXPECT_DOUBLE_EQ(host.sounds[0].soundingSeconds, freshHost.sounds.at(0).soundingSeconds);
    EXPECT_DOUBLE_EQ(host.clock.now, freshHost.clock.now);
}

TEST_F(PlayTune, KeysTypedDuringAForegroundTuneStayQueued) {
    host.typeText("z");
    tunes.playTune("C");
    EXPECT_EQ(services.keyboard.pollKey(), "z");
}

TEST_F(TunesFixture, BeepWaitsForTheTuneThenRingsTheBell) {
    tunes.playTune("MB C C");
    tunes.beep();
    EXPECT_DOUBLE_EQ(host.clock.now, 1.0);
    ASSERT_EQ(host.sounds.size(), 3u);
    const Sound& bell = host.sounds.back();
    EXPECT_EQ(bell.kind, Sound::Kind::Bell);
    EXPECT_DOUBLE_EQ(bell.startSeconds, 1.0);
    EXPECT_DOUBLE_EQ(bell.hz, Tunes::kBellHz);
    EXPECT_DOUBLE_EQ(bell.lengthSeconds, Tunes::kBellSeconds);
}

TEST_F(TunesFixture, RingBellDoesNotWait) {
    tunes.playTune("MB C");
    tunes.ringBell();
    EXPECT_DOUBLE_EQ(host.clock.now, 0);
    ASSERT_EQ(host.sounds.size(), 2u);
    EXPECT_EQ(host.sounds[1].kind, Sound::Kind::Bell);
}

// A refused key rings only when no bell waits or sounds; once it has ended, the next one rings.
TEST_F(TunesFixture, RingBellAddsNoneWhileABellWaitsOrSounds) {
    tunes.playTune("MB C"); // the bell waits behind a half-second note
    tunes.ringBell();
    tunes.ringBell();
    host.clock.now = 0.6; // the bell sounds from 0.5 to 0.75
    tunes.ringBell();
    EXPECT_EQ(host.sounds.size(), 2u);
    host.clock.now = 0.75;
    tunes.ringBell();
    ASSERT_EQ(host.sounds.size(), 3u);
    EXPECT_DOUBLE_EQ(host.sounds[2].startSeconds, 0.75);
    // A refused name's bell is not held back by one that sounds.
    tunes.beep();
    EXPECT_EQ(host.sounds.size(), 4u);
}

TEST_F(TunesFixture, SilenceForgetsTheQueue) {
    tunes.playTune("MB C1 C1");
    host.clock.now = 1;
    tunes.silence();
    EXPECT_EQ(host.silenceCount, 1);
    EXPECT_DOUBLE_EQ(services.sounds.endSeconds(), 1);
    tunes.beep(); // nothing left to wait for
    EXPECT_DOUBLE_EQ(host.clock.now, 1);
    ASSERT_FALSE(host.sounds.empty());
    EXPECT_DOUBLE_EQ(host.sounds.back().startSeconds, 1);
}

} // namespace
} // namespace quillabee
