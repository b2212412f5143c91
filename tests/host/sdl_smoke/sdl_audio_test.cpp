#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/sdl/sdl_host.h"
#include "host/sdl_smoke/desktop_test.h"

namespace quillabee::testing {
namespace {

constexpr int kFullScale = 8192;
constexpr int kRampSamples = 133; // 3 ms at 44100, rounded up
constexpr int kRampStep = 62;     // 8192 over 132.3 samples, rounded up

// The threads SDL runs for open sound devices ("SDLAudioP2" ...): one while a device is open.
// Each gets its name once it runs, so a device just opened may not be counted yet.
int audioThreads() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        count += name.rfind("SDLAudio", 0) == 0 ? 1 : 0;
    }
    return count;
}

// Listens through SDL's disk audio driver, which writes what the device plays to a file; the
// file is written anew each time the device opens.
class DesktopSound : public DesktopTest {
protected:
    static std::uintmax_t writtenSamples() {
        std::error_code error;
        std::uintmax_t bytes = std::filesystem::file_size(audioPath(), error);
        return error ? 0 : bytes / 2;
    }
};

TEST_F(DesktopSound, AnIdleHostClosesItsDeviceAndTheNextSoundIsHeardWhole) {
    auto host = host::makeSdlHost({.fullScreen = false});
    KeyQueue keys;
    auto open = [] { return audioThreads() == 1; };
    auto closed = [] { return audioThreads() == 0; };
    // The device opens at the start, and closes after a while without sound. The host closes it
    // only while it takes its events, so it is seen open first.
    ASSERT_TRUE(pumpUntil(*host, keys, open)) << "no device opened";
    ASSERT_TRUE(pumpUntil(*host, keys, closed)) << "the device stays open";

    // 441 Hz is a period of exactly 100 samples: 50 up, 50 down.
    host->queueSound(Sound{Sound::Kind::Tone, 441, 0.1, 0.15});
    ASSERT_TRUE(pumpUntil(*host, keys, open)) << "the sound opened no device";
    ASSERT_TRUE(pumpUntil(*host, keys, closed)) << "the device stays open";
    host.reset();

    // The device was opened for the sound, so the file holds it from its first sample (after
    // the silence SDL may play before the device starts): it rises from zero, starts a period as
    // the first sound of a fresh device does, sounds 4410 samples at full level, fades out, and
    // is followed by silence until the device closed.
    std::vector<std::int16_t> written = deviceOutput();
    auto start = std::find_if(written.begin(), written.end(), [](std::int16_t s) { return s != 0; });
    std::vector<std::int16_t> samples(start, written.end());
    ASSERT_GT(samples.size(), std::size_t{6615});
    EXPECT_GT(samples[0], 0);
    EXPECT_LE(samples[0], kRampStep);
    EXPECT_GT(samples[225], 0);
    EXPECT_LT(samples[275], 0);
    int signChanges = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (i >= kRampSamples && i < 4410) {
            ASSERT_EQ(std::abs(samples[i]), kFullScale) << "sample " << i;
        }
        if (i >= 4410 + kRampSamples) {
            ASSERT_EQ(samples[i], 0) << "sample " << i;
        }
        signChanges += i > 0 && (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
    }
    EXPECT_EQ(signChanges, 88 + 2); // 44 periods sounding, one more fading out
}

TEST_F(DesktopSound, EndingMidTuneFadesTheWaveOut) {
    auto host = host::makeSdlHost({.fullScreen = false});
    KeyQueue keys;
    host->queueSound(Sound{Sound::Kind::Tone, 441, 5, 5});
    // The tone has sounded a while (the file is written in blocks).
    ASSERT_TRUE(pumpUntil(*host, keys, [] { return writtenSamples() > 8192; }));
    // The window manager's close button and a terminal's interrupt both come as a quit event.
    std::raise(SIGTERM);
    EXPECT_THROW(pumpUntil(*host, keys, [] { return false; }), HostExit);
    host.reset();

    // The wave falls from full scale to zero within the ramp, a step at most each sample, and
    // stays there: it does not stop on a full-scale sample.
    std::vector<std::int16_t> samples = deviceOutput();
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples.back(), 0);
    std::size_t lastFull = samples.size();
    while (lastFull > 0 && std::abs(samples[lastFull - 1]) != kFullScale) {
        --lastFull;
    }
    ASSERT_GT(lastFull, std::size_t{0}) << "the tone was not heard";
    std::size_t zero = lastFull;
    while (zero < samples.size() && samples[zero] != 0) {
        ASSERT_LE(std::abs(samples[zero - 1]) - std::abs(samples[zero]), kRampStep) << "sample " << zero;
        ASSERT_LT(std::abs(samples[zero]), std::abs(samples[zero - 1])) << "sample " << zero;
        ++zero;
    }
    EXPECT_GE(zero - lastFull, std::size_t{kRampSamples - 2});
    for (std::size_t i = zero; i < samples.size(); ++i) {
        ASSERT_EQ(samples[i], 0) << "sample " << i;
    }
}

} // namespace
} // namespace quillabee::testing
