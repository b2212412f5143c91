/*
 * Drives a HeadlessHost directly and then through runHeadless, with scripted keys and a clock that
 * moves by waits instead of real time. Keys travel from the script into a KeyQueue at pumpEvents,
 * and a break is handed over only once the keys before it have been read, so tests alternate
 * pumping and draining. Holding a frame writes a dump and queueing a sound writes a log line, both
 * stamped with the simulated time of day. A host that cannot go on throws HostExit, which the test
 * programs turn into the exit code that runHeadless returns.
 */
#include "host/headless/headless_host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "host/headless/run_headless.h"
#include "support/temporary_folder.h"
#include "text/quoted_input.h"

namespace quillabee::host {
namespace {

namespace fs = std::filesystem;

// A deadline the clock cannot reach, so such a wait has to be ended by input or by HostExit.
constexpr double kForever = std::numeric_limits<double>::infinity();

// The error stream is passed by address and written to during later calls, so it has to outlive
// the host.
HeadlessHost hostWithKeys(std::string_view script, std::ostream* errors = nullptr) {
    HeadlessHost::Options options;
    options.keys = parseKeyScript(script);
    options.errors = errors;
    return HeadlessHost(std::move(options));
}

// Empties the queue, which also lets the next pump deliver a break that was waiting behind these
// keys.
std::string drain(KeyQueue& keys) {
    std::string typed;
    while (auto key = keys.pop()) {
        typed.push_back(static_cast<char>(key->character));
    }
    return typed;
}

TEST(HeadlessHostKeys, TypedAheadAndTheBreakWaitsForTheKeysBeforeIt) {
    HeadlessHost host = hostWithKeys("ab{CtrlBreak}c");
    KeyQueue keys;
    host.pumpEvents(keys);
    EXPECT_FALSE(keys.takeBreakRequest());
    // Pumping again without reading changes nothing: a and b are still queued, so the break stays
    // back.
    host.pumpEvents(keys);
    EXPECT_FALSE(keys.takeBreakRequest()) << "the break came before a and b were read";
    EXPECT_EQ(drain(keys), "ab");
    host.pumpEvents(keys);
    EXPECT_TRUE(keys.takeBreakRequest());
    EXPECT_TRUE(keys.empty());
    // The pump that delivered the break brought no key with it; c needs a pump of its own.
    host.pumpEvents(keys);
    EXPECT_EQ(drain(keys), "c");
}

TEST(HeadlessHostKeys, ALongScriptIsQueuedAsReadNotAllAtOnceAndEveryKeyComesInOrder) {
    std::string script;
    for (int i = 0; i < 3 * static_cast<int>(KeyFeed::kTypedAhead) + 5; ++i) {
        script.push_back(static_cast<char>('a' + i % 26));
    }
    script += "{CtrlBreak}z";
    KeyScriptReader reader(script);
    HeadlessHost::Options options;
    // The lambda refers to the reader, which is declared before the host and so is destroyed after
    // it.
    options.keySource = [&reader] { return reader.next(); };
    HeadlessHost host(std::move(options));
    KeyQueue keys;
    std::string typed;
    std::size_t mostQueued = 0;
    int breaks = 0;
    // The break adds no character, so typed ends 11 short of the script's length and a passing run
    // makes all 100 pumps; the later ones show that nothing follows z. The limit also ends the
    // loop if keys get lost.
    for (int pumps = 0; pumps < 100 && typed.size() < script.size(); ++pumps) {
        host.pumpEvents(keys);
        // Measured between pumping and draining, when the queue is at its fullest.
        mostQueued = std::max(mostQueued, keys.size());
        if (keys.takeBreakRequest()) {
            EXPECT_TRUE(keys.empty()) << "the break came before the keys typed ahead of it were read";
            ++breaks;
        }
        typed += drain(keys);
    }
    // The last 12 characters of the script are the 11 of {CtrlBreak} and the z, so this is the
    // letters followed by z.
    EXPECT_EQ(typed, script.substr(0, script.size() - 12) + "z");
    EXPECT_EQ(breaks, 1);
    // Equality checks both sides: the feed fills the queue up to its limit and does not go past
    // it.
    EXPECT_EQ(mostQueued, KeyFeed::kTypedAhead);
}

TEST(HeadlessHostKeys, WaitingForAKeyWithNoneToComeEndsWithExitThree) {
    std::ostringstream errors;
    HeadlessHost host = hostWithKeys("x{CtrlBreak}", &errors);
    KeyQueue keys;
    host.pumpEvents(keys);
    host.idleUntil(kForever); // x is queued
    drain(keys);
    host.idleUntil(kForever); // the break is still to come
    host.pumpEvents(keys);
    EXPECT_TRUE(keys.takeBreakRequest());
    // Both endless waits so far returned without a message, because a key or a break was still
    // due.
    EXPECT_EQ(errors.str(), "");
    try {
        // Now the script is used up and the queue is empty, so nothing could end the wait and the
        // host gives up.
        host.idleUntil(kForever);
        FAIL() << "waited for ever";
    } catch (const HostExit& exit) {
        EXPECT_EQ(exit.exitCode(), 3);
    }
    EXPECT_EQ(errors.str(), "quillabee: out of keys\n");
}

TEST(HeadlessHostClock, MovesOnlyByWaitsAndNeverBack) {
    HeadlessHost::Options options;
    options.startOfDaySeconds = 100;
    HeadlessHost host(std::move(options));
    // The clock counts from the start of the run; the time of day at which the run began is kept
    // apart from it.
    EXPECT_EQ(host.nowSeconds(), 0);
    EXPECT_EQ(host.startSecondsSinceMidnight(), 100);
    host.idleUntil(2.5);
    EXPECT_EQ(host.nowSeconds(), 2.5);
    // A deadline already past returns at once and leaves the clock at 2.5.
    host.idleUntil(1);
    EXPECT_EQ(host.nowSeconds(), 2.5);
}

// A stand-in for the game: shows a frame, waits, sounds, and reads a key.
int tinyProgram(Host& host) {
    std::vector<std::uint8_t> pixels(320 * 200, 0);
    std::vector<std::uint8_t> text(25 * 40, 0);
    Frame frame;
    frame.width = 320;
    frame.height = 200;
    frame.pixels = pixels;
    frame.columns = 40;
    frame.text = text;
    KeyQueue keys;
    host.pumpEvents(keys);
    // Written after frame.text was set: the frame refers to this vector, so the key still shows up
    // in the dump. Without a key the cell gets the character of a default Key.
    text[0] = keys.pop().value_or(Key{}).character;
    host.queueSound(Sound{Sound::Kind::Tone, 440, 0.4375, 0.5});
    host.hold("waitSeconds(1.5)", frame);
    host.idleUntil(1.5);
    host.queueSound(Sound{Sound::Kind::Bell, 800, 0.25, 0.25, 1.5});
    host.hold("waitAnyKey", frame);
    // In the run below the one key has been read by now, so this throws HostExit and the return is
    // not reached.
    host.idleUntil(kForever);
    return 0;
}

class RunHeadless : public ::testing::Test {
protected:
    fs::path file(const std::string& name, const std::string& content) const {
        std::ofstream(directory_ / name, std::ios::binary) << content;
        return directory_ / name;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    testing::ScratchDirectory scratch_{"run-headless"};
    // Refers into scratch_, which therefore has to be declared first.
    const fs::path& directory_ = scratch_.path();
    std::ostringstream errors_;
};

TEST_F(RunHeadless, KeysFromStandardInputDumpsAndSoundLog) {
    HeadlessSettings settings;
    settings.dumpDirectory = (directory_ / "dumps").string();
    settings.soundLogFile = (directory_ / "sound.log").string();
    // One second before midnight, so that the 1.5 s wait crosses it: the first hold and the tone
    // are stamped 86399.00, the second hold and the bell 86400.5 - 86400 = 0.50.
    settings.startOfDaySeconds = 86399;
    std::istringstream in("Q");
    auto program = [](Host& host) {
        try {
            return tinyProgram(host);
        } catch (const HostExit& exit) {
            return exit.exitCode();
        }
    };
    EXPECT_EQ(runHeadless(settings, program, in, errors_), 3);
    EXPECT_EQ(errors_.str(), "quillabee: out of keys\n");
    std::string first = read(directory_ / "dumps" / "0001.txt");
    EXPECT_TRUE(
        first.starts_with("# mode=Mode320 row=1 col=1 fg=15 clock=86399.00 hold=waitSeconds(1.5)\nQ "));
    EXPECT_TRUE(read(directory_ / "dumps" / "0002.txt")
                    .starts_with("# mode=Mode320 row=1 col=1 fg=15 clock=0.50 hold=waitAnyKey\n"));
    EXPECT_EQ(read(directory_ / "sound.log"), "86399.00 tone 440.00 0.4375 0.5000\n0.50 bell\n");
}

// One bad setting and what it should lead to. The name picks the setting in the test body and also
// becomes the test's suffix, so it has to be a valid identifier.
struct FaultCase {
    const char* name;
    // In these cases 2 goes with a key script that cannot be used and 1 with an output that cannot
    // be created.
    int exitCode;
    const char* message; // {dir} stands for the test's directory
};

class RunHeadlessFault : public RunHeadless, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(RunHeadlessFault, RefusesWithAMessageNamingTheFile) {
    HeadlessSettings settings;
    std::string dir = directory_.string();
    std::string which = GetParam().name;
    if (which == "MissingKeys") {
        settings.keysFile = dir + "/none.txt";
    } else if (which == "UnknownKey") {
        settings.keysFile = file("bad.txt", "abc\n{Bogus}").string();
    } else if (which == "DumpUnderAFile") {
        settings.dumpDirectory = file("plain", "x").string() + "/dumps";
    } else if (which == "SoundLogInAMissingDirectory") {
        settings.soundLogFile = dir + "/missing/sound.log";
    }
    bool ran = false;
    std::istringstream in;
    int code = runHeadless(
        settings,
        [&](Host&) {
            ran = true;
            return 0;
        },
        in, errors_);
    EXPECT_EQ(code, GetParam().exitCode);
    // The settings are checked before the program starts, so a bad one costs no half-finished run.
    EXPECT_FALSE(ran);
    // The file's name as messages quote it, whatever the length of the scratch folder's.
    std::string expected = GetParam().message;
    const std::size_t at = expected.find("{dir}");
    // The name runs from {dir} to the next colon, blank or line end. For "{dir}/bad.txt:2: ..."
    // the part after the five characters of {dir} is "/bad.txt", and the folder plus that part is
    // quoted as one name. File names in the table therefore must not hold a colon or a blank.
    const std::size_t end = expected.find_first_of(": \n", at);
    expected.replace(at, end - at, quotedName(dir + expected.substr(at + 5, end - at - 5)));
    EXPECT_EQ(errors_.str(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RunHeadlessFault,
    ::testing::Values(
        FaultCase{"MissingKeys", 2,
                  "quillabee: cannot read the key script {dir}/none.txt: No such file or directory\n"},
        FaultCase{"UnknownKey", 2, "quillabee: {dir}/bad.txt:2: unknown key {Bogus}\n"},
        FaultCase{"DumpUnderAFile", 1, "quillabee: cannot create the dump directory {dir}/plain/dumps\n"},
        FaultCase{
            "SoundLogInAMissingDirectory", 1,
            "quillabee: the sound log: cannot write {dir}/missing/sound.log: No such file or directory\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunHeadless, ADumpThatCannotBeWrittenEndsTheProgramWithOneMessage) {
    HeadlessSettings settings;
    settings.dumpDirectory = (directory_ / "dumps").string();
    std::istringstream in("Q");
    int holdsAfterFailure = 0;
    auto program = [&](Host& host) {
        // runHeadless has already made the folder by now; putting a file in its place makes the
        // next dump fail whatever the user's permissions.
        fs::remove_all(directory_ / "dumps");
        std::ofstream(directory_ / "dumps") << "now a file";
        std::vector<std::uint8_t> cells(320 * 200 + 25 * 40, 0);
        Frame frame;
        frame.width = 320;
        frame.height = 200;
        // One buffer serves both views: the first 64000 bytes are pixels, the last 1000 are text
        // cells.
        frame.pixels = std::span(cells).first(320 * 200);
        frame.columns = 40;
        frame.text = std::span(cells).last(25 * 40);
        try {
            host.hold("waitAnyKey", frame);
        } catch (const HostExit& exit) {
            host.hold("exit", frame); // the ending program's last hold must not throw again
            // Reached only if the second hold returned normally.
            ++holdsAfterFailure;
            return exit.exitCode();
        }
        return 0;
    };
    EXPECT_EQ(runHeadless(settings, program, in, errors_), 1);
    EXPECT_EQ(holdsAfterFailure, 1);
    // Comparing the whole output shows that the second hold added no message of its own.
    EXPECT_EQ(errors_.str(), "quillabee: cannot write " +
                                 quotedName((directory_ / "dumps" / "0001.txt").string()) +
                                 ": Not a directory\n");
}

} // namespace
} // namespace quillabee::host
