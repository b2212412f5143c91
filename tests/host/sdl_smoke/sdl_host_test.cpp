#include "host/sdl/sdl_host.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <span>
#include <thread>
#include <vector>

#include "host/sdl_smoke/desktop_test.h"
#include "host/sdl_smoke/virtual_display.h"
#include "speech/espeak_voice.h"
#include "support/temporary_folder.h"

namespace quillabee::testing {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kBlue = 0x0000AA;
constexpr std::uint32_t kGreen = 0x00AA00;
constexpr std::uint32_t kRed = 0xAA0000;
constexpr std::uint32_t kYellow = 0xFFFF55;

// A 320x200 picture in four quarters: red, green above; blue, yellow below.
struct QuarteredFrame {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(std::size_t{320} * 200);
    std::vector<std::uint8_t> text = std::vector<std::uint8_t>(std::size_t{40} * 25);
    Frame frame;

    QuarteredFrame() {
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                pixels[static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x)] =
                    y < 100 ? (x < 160 ? 4 : 2) : (x < 160 ? 1 : 14);
            }
        }
        frame.width = 320;
        frame.height = 200;
        frame.columns = 40;
        frame.pixels = pixels;
        frame.text = text;
        frame.palette[1] = kBlue;
        frame.palette[2] = kGreen;
        frame.palette[4] = kRed;
        frame.palette[14] = kYellow;
    }
};

// What this thread has used so far: processor time, and how often it went to sleep.
struct ThreadUsage {
    double cpuSeconds = 0;
    long sleeps = 0;

    static ThreadUsage now() {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return {static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6,
                usage.ru_nvcsw};
    }
};

class DesktopHost : public DesktopTest {};

TEST_F(DesktopHost, ShowsTheFrameAtFourByThreeAndKeepsItOnResize) {
    auto host = host::makeSdlHost({.fullScreen = false});
    KeyQueue keys;
    QuarteredFrame picture;
    host->present(picture.frame);
    WindowGeometry window;
    Screenshot shot;
    auto at = [&](int x, int y) { return shot.at(window.x + x, window.y + y); };
    auto shows = [&](int width, int x, int y, std::uint32_t colour) {
        window = quillabeeWindow();
        shot = Screenshot::take();
        return window.width == width && at(x, y) == colour;
    };

    // 1024x768 desktop: nine tenths hold 640x480 (scale 2) but not 960x720.
    EXPECT_TRUE(pumpUntil(*host, keys, [&] { return shows(640, 639, 479, kYellow); }));
    ASSERT_EQ(window.width, 640);
    ASSERT_EQ(window.height, 480);
    // Column 160 starts at 320; row 100 starts at 240 (100 * 480 / 200).
    EXPECT_EQ(at(0, 0), kRed);
    EXPECT_EQ(at(319, 239), kRed);
    EXPECT_EQ(at(320, 239), kGreen);
    EXPECT_EQ(at(319, 240), kBlue);
    EXPECT_EQ(at(320, 240), kYellow);
    EXPECT_EQ(at(639, 479), kYellow);

    // Wider than 4:3: the picture stands in the middle, black beside it.
    run("xdotool search --name '^Quillabee$' windowsize --sync %1 800 480");
    EXPECT_TRUE(
        pumpUntil(*host, keys, [&] { return shows(800, 79, 100, kBlack) && at(720, 100) == kBlack; }));
    ASSERT_EQ(window.width, 800);
    EXPECT_EQ(at(79, 100), kBlack);
    EXPECT_EQ(at(80, 100), kRed);
    EXPECT_EQ(at(719, 100), kGreen);
    EXPECT_EQ(at(720, 100), kBlack);
    EXPECT_EQ(at(400, 479), kYellow);
}

TEST_F(DesktopHost, MarksTheCursorCellWithAnUnderline) {
    auto host = host::makeSdlHost({.fullScreen = false});
    KeyQueue keys;
    QuarteredFrame picture;
    picture.frame.showCursor = true;
    picture.frame.cursorRow = 1;
    picture.frame.cursorColumn = 2;
    picture.frame.foreground = 14;
    host->present(picture.frame);

    // Cell 1,2 is x 8..15, y 0..7; its bottom line y = 7 shows at x 16..31, rows 17..19
    // of the 640x480 window (y * 200 / 480 is 7 from 16.8 to 19.2).
    WindowGeometry window;
    Screenshot shot;
    auto at = [&](int x, int y) { return shot.at(window.x + x, window.y + y); };
    EXPECT_TRUE(pumpUntil(*host, keys, [&] {
        window = quillabeeWindow();
        shot = Screenshot::take();
        return window.width == 640 && at(16, 17) == kYellow;
    }));
    EXPECT_EQ(at(16, 17), kYellow);
    EXPECT_EQ(at(31, 19), kYellow);
    EXPECT_EQ(at(16, 16), kRed);
    EXPECT_EQ(at(16, 20), kRed);
    EXPECT_EQ(at(15, 18), kRed);
    EXPECT_EQ(at(32, 18), kRed);
    EXPECT_EQ(picture.pixels[7 * 320 + 8], 4);
}

TEST_F(DesktopHost, StartsFullScreenAndTogglesWithF11) {
    WindowManager windowManager;
    // SDL waits without a limit for the window manager to map its window.
    std::optional<Watchdog> watchdog(
        std::in_place, "StartsFullScreenAndTogglesWithF11: SDL's full-screen window", kStartLimit);
    auto host = host::makeSdlHost({.fullScreen = true});
    watchdog.reset();
    KeyQueue keys;
    QuarteredFrame picture;
    host->present(picture.frame);
    WindowGeometry window;
    Screenshot shot;
    ASSERT_TRUE(pumpUntil(*host, keys,
                          [&] {
                              window = quillabeeWindow();
                              shot = Screenshot::take();
                              return window.width == 1024 && shot.at(512, 384) == kYellow;
                          }))
        << "not full screen: the window is " << window.width << "x" << window.height;
    EXPECT_EQ(window.width, 1024);
    EXPECT_EQ(window.height, 768);
    EXPECT_EQ(shot.at(511, 383), kRed);
    EXPECT_EQ(shot.at(512, 384), kYellow);

    // One press once the window has the focus: a second would switch back if the first were
    // only slow.
    run("xdotool search --name '^Quillabee$' windowfocus --sync %1 key F11");
    EXPECT_TRUE(pumpUntil(
        *host, keys, [&] { return quillabeeWindow().width == 640; }, 30));
    window = quillabeeWindow();
    EXPECT_EQ(window.width, 640);
    EXPECT_EQ(window.height, 480);
    EXPECT_TRUE(keys.empty());
}

TEST_F(DesktopHost, TypedKeysArriveInOrder) {
    auto host = host::makeSdlHost({.fullScreen = false});
    KeyQueue keys;
    pumpFor(*host, keys, 0.1);
    run("xdotool search --sync --name '^Quillabee$' windowfocus --sync %1");
    const std::vector<Key> expected = {{'H', 0},
                                       {'i', 0},
                                       {' ', 0},
                                       {0x84, 0} /* ä */,
                                       {0x82, 0} /* é */,
                                       {0xA4, 0} /* ñ */,
                                       {0xE1, 0} /* ß */,
                                       {ascii::kEnter, 0},
                                       {ascii::kBackspace, 0},
                                       {ascii::kTab, 0},
                                       {ascii::kEscape, 0},
                                       {0, scan::kLeft},
                                       {0, scan::kRight},
                                       {0, scan::kUp},
                                       {0, scan::kDown},
                                       {0, scan::kHome},
                                       {0, scan::kEnd},
                                       {0, scan::kInsert},
                                       {0, scan::kDelete},
                                       {ascii::kCtrlC, 0},
                                       {ascii::kEnter, 0}};
    // Keys by their names. A character beyond the keyboard's layout is mapped to a spare key
    // only while it is pressed, and now and then the mapping is gone before any client reads
    // the key; so those are typed one at a time, again if they did not come.
    struct Typing {
        const char* keyNames;
        std::size_t keys;
        int tries;
    };
    const Typing typing[] = {
        {"H i space", 3, 1},
        {"adiaeresis", 1, 3},
        {"eacute", 1, 3},
        {"ntilde", 1, 3},
        {"ssharp", 1, 3},
        {"Return BackSpace Tab Escape Left Right Up Down Home End Insert Delete ctrl+c KP_Enter", 14, 1}};
    std::vector<Key> typed;
    for (const Typing& step : typing) {
        std::size_t wanted = typed.size() + step.keys;
        auto arrived = [&] {
            while (std::optional<Key> key = keys.pop()) {
                typed.push_back(*key);
            }
            return typed.size() >= wanted;
        };
        for (int attempt = 0; attempt < step.tries && !arrived(); ++attempt) {
            // The host takes its events while xdotool types, as a mapping made for one key lasts
            // only as long as xdotool needs it. Once xdotool has ended, its keys are on their
            // way; one lost to a mapping already gone never comes, and is typed again.
            ChildProcess xdotool({"sh", "-c", std::string("exec xdotool key --delay 20 ") + step.keyNames});
            pumpUntil(
                *host, keys, [&] { return arrived() || xdotool.ended(); }, kRunLimit.count());
            pumpUntil(*host, keys, arrived, step.tries > 1 ? 2 : 20);
            ASSERT_TRUE(xdotool.endsWithin(kRunLimit))
                << "xdotool key " << step.keyNames << ": " << xdotool.howItEnded() << " after "
                << kRunLimit.count() << " s, it said " << xdotool.lastWords();
        }
    }
    pumpFor(*host, keys, 0.1);
    std::string shown;
    for (const Key& key : typed) {
        shown += " " + std::to_string(key.character) + "/" + std::to_string(key.scanCode);
    }
    ASSERT_EQ(typed.size(), expected.size()) << "typed:" << shown;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        EXPECT_EQ(typed[i].character, expected[i].character) << "key " << i;
        EXPECT_EQ(typed[i].scanCode, expected[i].scanCode) << "key " << i;
    }
    EXPECT_FALSE(keys.takeBreakRequest());

    run("xdotool key ctrl+Pause");
    EXPECT_TRUE(pumpUntil(*host, keys, [&] { return keys.takeBreakRequest(); }));
    run("xdotool key ctrl+Scroll_Lock");
    EXPECT_TRUE(pumpUntil(*host, keys, [&] { return keys.takeBreakRequest(); }));
    EXPECT_TRUE(keys.empty());
}

// Counted and compared, not timed: the wait may take longer on a busy machine, but it must
// sleep through it, waking a few times at most, and cost far less than a loop that spins.
TEST_F(DesktopHost, SleepsWithoutSpinning) {
    auto host = host::makeSdlHost({.fullScreen = false});
    KeyQueue keys;
    pumpFor(*host, keys, 0.1);
    run("xdotool search --sync --name '^Quillabee$' windowfocus --sync %1");

    ThreadUsage before = ThreadUsage::now();
    double start = host->nowSeconds();
    host->idleUntil(start + 0.5);
    double waited = host->nowSeconds() - start;
    ThreadUsage after = ThreadUsage::now();
    EXPECT_GE(waited, 0.5);
    EXPECT_LE(after.sleeps - before.sleeps, 10) << "a 0.5 s wait woke this often";

    // Waiting without a time ends with the next event, here a key typed a moment later.
    {
        ChildProcess xdotool({"sh", "-c", "sleep 0.3; exec xdotool key x"});
        Watchdog watchdog(
            "SleepsWithoutSpinning: the key x that xdotool typed 0.3 s into a wait without a time",
            kRunLimit);
        while (keys.empty()) {
            host->idleUntil(std::numeric_limits<double>::infinity());
            host->pumpEvents(keys);
        }
    }
    EXPECT_EQ(keys.pop(), (Key{'x', 0}));
    double idleShare = (ThreadUsage::now().cpuSeconds - before.cpuSeconds) / (host->nowSeconds() - start);

    // The same thread spinning for a while, as the yardstick.
    ThreadUsage spinBefore = ThreadUsage::now();
    double spinStart = host->nowSeconds();
    while (host->nowSeconds() < spinStart + 0.2) {
    }
    double spinShare =
        (ThreadUsage::now().cpuSeconds - spinBefore.cpuSeconds) / (host->nowSeconds() - spinStart);
    EXPECT_LT(idleShare, spinShare / 10) << "idle " << idleShare << ", spinning " << spinShare;
}

TEST_F(DesktopHost, ClosingEndsTheProgram) {
    auto host = host::makeSdlHost({.fullScreen = false});
    KeyQueue keys;
    host->queueSound(Sound{Sound::Kind::Tone, 440, 5, 5});
    // The window manager's close button and a terminal's interrupt both come as a quit event.
    std::raise(SIGTERM);
    try {
        pumpFor(*host, keys, 0.5);
        FAIL() << "no HostExit";
    } catch (const HostExit& exit) {
        EXPECT_EQ(exit.exitCode(), 0);
    }
}

TEST_F(DesktopHost, ToneSoundsAtItsFrequencyOnTheDevice) {
    {
        auto host = host::makeSdlHost({.fullScreen = false});
        KeyQueue keys;
        host->queueSound(Sound{Sound::Kind::Tone, 440, 0.25, 0.3});
        host->queueSound(Sound{Sound::Kind::Tone, 660, 0.25, 0.25});
        pumpFor(*host, keys, 0.8);
    }
    std::vector<std::int16_t> samples = deviceOutput();
    // Two tones of a quarter second, each counted by its sign changes, two a period.
    std::size_t first = 0;
    while (first < samples.size() && std::abs(samples[first]) < 4000) {
        ++first;
    }
    ASSERT_LT(first + 0.55 * 44100, samples.size()) << "no tone in " << samples.size() << " samples";
    auto hzBetween = [&](double fromSeconds, double toSeconds) {
        std::size_t from = first + static_cast<std::size_t>(fromSeconds * 44100);
        std::size_t to = first + static_cast<std::size_t>(toSeconds * 44100);
        int changes = 0;
        for (std::size_t i = from + 1; i < to; ++i) {
            changes += (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
        }
        return changes / 2.0 / (toSeconds - fromSeconds);
    };
    EXPECT_NEAR(hzBetween(0.01, 0.24), 440, 5);
    EXPECT_NEAR(hzBetween(0.31, 0.54), 660, 5);
    int loudest = 0;
    for (std::int16_t s : samples) {
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    }
    EXPECT_EQ(loudest, 8192);
    // Between them, 50 ms of silence.
    EXPECT_EQ(samples[first + static_cast<std::size_t>(0.28 * 44100)], 0);
}

// The energy of `samples` in bands of 50 Hz from 0 to 11 kHz, by a plain Fourier sum.
std::vector<double> bandEnergies(std::span<const std::int16_t> samples) {
    std::vector<double> bands;
    for (double hz = 25; hz < 11000; hz += 50) {
        double re = 0, im = 0;
        for (std::size_t i = 0; i < samples.size(); i += 1) {
            double angle = 2 * M_PI * hz * static_cast<double>(i) / 44100;
            re += samples[i] * std::cos(angle);
            im += samples[i] * std::sin(angle);
        }
        bands.push_back(re * re + im * im);
    }
    return bands;
}

// How a sound's energy is spread: the share between 100 and 4000 Hz (a voice's), and the share
// of its strongest band (near 1 for one steady tone).
struct BandShares {
    double voice = 0;
    double strongest = 0;
};

BandShares sharesOf(const std::vector<double>& bands) {
    double total = 0, voice = 0, strongest = 0;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        double hz = 25 + 50.0 * static_cast<double>(i);
        total += bands[i];
        voice += hz >= 100 && hz <= 4000 ? bands[i] : 0;
        strongest = std::max(strongest, bands[i]);
    }
    return total > 0 ? BandShares{voice / total, strongest / total} : BandShares{};
}

// English at the usual speed, synthesised by the game's own helper mode.
host::SpeechSetup englishSpeech() {
    return host::SpeechSetup{.voice = host::chooseVoice("en").value_or(""),
                             .ratePercent = 100,
                             .helperProgram = QUILLABEE_BINARY_DIR "/quillabee"};
}

TEST_F(DesktopHost, SpeechSoundsAfterTheTuneAndTheNextNoteWaitsForIt) {
    {
        auto host = host::makeSdlHost({.fullScreen = false}, englishSpeech());
        KeyQueue keys;
        host->queueSound(Sound{Sound::Kind::Tone, 440, 0.3, 0.3});
        host->queueSpeech("elephant", 0);
        host->queueSound(Sound{Sound::Kind::Tone, 660, 0.2, 0.2});
        pumpFor(*host, keys, 2.5);
    }
    std::vector<std::int16_t> samples = deviceOutput();
    // The tunes' square wave: a run of samples at a quarter of full scale, which speech, rising
    // and falling, does not hold.
    auto isTone = [&](std::size_t at, int level) {
        for (std::size_t i = at; i < std::min(samples.size(), at + 20); ++i) {
            if (std::abs(samples[i]) != level) {
                return false;
            }
        }
        return at + 20 <= samples.size();
    };
    // The tune's note: a square wave at a quarter of full scale.
    std::size_t toneStart = 0;
    while (toneStart < samples.size() && !isTone(toneStart, 8192)) {
        ++toneStart;
    }
    ASSERT_LT(toneStart, samples.size()) << "no tone";
    std::size_t toneEnd = toneStart;
    while (toneEnd < samples.size() && samples[toneEnd] != 0) {
        ++toneEnd;
    }
    EXPECT_NEAR(static_cast<double>(toneEnd - toneStart) / 44100, 0.3, 0.01);
    // Then speech: sound that is not the square wave, starting within a buffer or two of the
    // note's end, never over it.
    std::size_t speechStart = toneEnd;
    while (speechStart < samples.size() && std::abs(samples[speechStart]) < 200) {
        ++speechStart;
    }
    ASSERT_LT(speechStart, samples.size()) << "no speech after the tone";
    // How soon it follows is a figure for the README, not a limit: it depends on the machine.
    std::cout << "speech began " << static_cast<double>(speechStart - toneEnd) / 44.1
              << " ms after the note\n";
    // The next note is the 660 Hz one: the first sample at the tone level after the speech.
    std::size_t nextTone = speechStart;
    while (nextTone < samples.size() && !isTone(nextTone, 8192)) {
        ++nextTone;
    }
    ASSERT_LT(nextTone, samples.size()) << "the note after the speech never sounded";
    std::size_t speechEnd = nextTone;
    while (speechEnd > speechStart && std::abs(samples[speechEnd - 1]) < 200) {
        --speechEnd;
    }
    const double speechSeconds = static_cast<double>(speechEnd - speechStart) / 44100;
    EXPECT_GE(speechSeconds, 0.3) << "a burst of speech";
    EXPECT_LT(speechSeconds, 2.0);

    std::span<const std::int16_t> speech(samples.data() + speechStart, speechEnd - speechStart);
    int loudest = 0;
    for (std::int16_t s : speech) {
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    }
    EXPECT_GT(loudest, 8192) << "at least as loud as the tunes";
    EXPECT_LT(loudest, 32767) << "never clipped";
    std::vector<double> bands = bandEnergies(speech);
    const BandShares shares = sharesOf(bands);
    EXPECT_GT(shares.voice, 0.8) << "speech lies between 100 and 4000 Hz";
    EXPECT_LT(shares.strongest, 0.3) << "not one steady tone";
}

// Sound after the last run of a tune's notes (square waves at a quarter of full scale): where
// it starts and ends, once it has stood 0.3 s and then fallen quiet for a fifth of a second.
struct Burst {
    std::size_t lastTone = 0;
    std::size_t start = 0;
    std::size_t end = 0;
};

std::optional<Burst> burstAfterTheLastTone(const std::vector<std::int16_t>& samples) {
    std::size_t lastTone = 0;
    for (std::size_t i = 0; i + 20 < samples.size(); ++i) {
        bool tone = true;
        for (std::size_t j = i; j < i + 20 && tone; ++j) {
            tone = std::abs(samples[j]) == 8192;
        }
        lastTone = tone ? i + 20 : lastTone;
    }
    if (lastTone == 0) {
        return std::nullopt;
    }
    // After the tune (and its 3 ms fade) comes speech.
    std::size_t start = lastTone + 200;
    while (start < samples.size() && std::abs(samples[start]) < 200) {
        ++start;
    }
    std::size_t end = start;
    std::size_t quiet = 0;
    while (end < samples.size() && quiet < 44100 / 5) {
        quiet = std::abs(samples[end]) < 200 ? quiet + 1 : 0;
        ++end;
    }
    if (quiet < 44100 / 5 || end - quiet - start < 44100 * 3 / 10) {
        return std::nullopt;
    }
    return Burst{lastTone, start, end - quiet};
}

TEST_F(DesktopHost, TheGameWithSpeakSaysTheRightWordOnceTheWrongAnswerTuneHasEnded) {
    const quillabee::testing::ScratchDirectory scratch("sdl-words");
    const std::string words = (scratch / "words.txt").string();
    std::ofstream(words) << "elephant\nbutterfly\numbrella\nkangaroo\npineapple\nvolcano\ndinosaur\n"
                            "calendar\nmushroom\nchocolate\n";
    ChildProcess game({QUILLABEE_BINARY_DIR "/quillabee", "--window", "--speak=en", "--words", words});
    run("xdotool search --sync --name '^Quillabee$' windowfocus --sync %1");
    // Typed ahead: the name, a final test, the ready screen's key, and a wrong first answer.
    run("xdotool type --delay 20 'Ann'; xdotool key Return; xdotool type 1; xdotool key Return space; "
        "xdotool type --delay 20 'elefant'; xdotool key Return");
    // The credits, the title, the prompt, the wrong-answer tune and the word after it: the
    // output is read until it holds a tune and after it a burst, however long that takes.
    std::vector<std::int16_t> samples;
    std::optional<Burst> burst;
    const auto giveUp = std::chrono::steady_clock::now() + kStartLimit;
    while (!burst && !game.ended() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        samples = deviceOutput();
        burst = burstAfterTheLastTone(samples);
    }
    const std::string gameEnded = game.howItEnded();
    game.stop();
    ASSERT_TRUE(burst) << "no tune followed by a burst in " << samples.size() << " samples after "
                       << kStartLimit.count() << " s at most; the game " << gameEnded << ", it said "
                       << game.lastWords();
    const std::size_t start = burst->start;
    const std::size_t end = burst->end;
    const double seconds = static_cast<double>(end - start) / 44100;
    std::cout << "the last note ended at " << static_cast<double>(burst->lastTone) / 44100
              << " s of sound; speech from " << static_cast<double>(start) / 44100 << " s for " << seconds
              << " s\n";
    std::span<const std::int16_t> speech(samples.data() + start, end - start);
    std::vector<double> bands = bandEnergies(speech.first(std::min<std::size_t>(speech.size(), 44100)));
    const BandShares shares = sharesOf(bands);
    EXPECT_GT(shares.voice, 0.8) << "its energy between 100 and 4000 Hz";
    EXPECT_LT(shares.strongest, 0.3) << "not one steady tone";
}

TEST_F(DesktopHost, SilenceStopsSpeechAtOnce) {
    {
        auto host = host::makeSdlHost({.fullScreen = false}, englishSpeech());
        KeyQueue keys;
        host->queueSpeech("a long sentence that takes two seconds or more to say aloud", 0);
        pumpFor(*host, keys, 0.6);
        host->silence();
        pumpFor(*host, keys, 0.5);
    }
    std::vector<std::int16_t> samples = deviceOutput();
    std::size_t first = 0;
    while (first < samples.size() && std::abs(samples[first]) < 200) {
        ++first;
    }
    ASSERT_LT(first, samples.size()) << "no speech";
    std::size_t last = samples.size();
    while (last > first && samples[last - 1] == 0) {
        --last;
    }
    EXPECT_LT(static_cast<double>(last - first) / 44100, 0.8) << "stopped, not said to the end";
    EXPECT_GT(samples.size() - last, std::size_t{44100 / 5}) << "silent after the stop";
}

// Without a display SDL would fall back to a driver that shows nothing and takes no keys.
TEST(DesktopHostWithoutDisplay, RefusesToStart) {
    const char* display = std::getenv("DISPLAY");
    std::string saved = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_THROW(host::makeSdlHost({.fullScreen = false}), std::runtime_error);
    if (display != nullptr) {
        setenv("DISPLAY", saved.c_str(), 1);
    }
}

} // namespace
} // namespace quillabee::testing
