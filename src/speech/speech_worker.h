#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "speech/espeak_voice.h"

namespace quillabee::host {

// What a run speaks with.
struct SpeechSetup {
    std::string voice; // a name that espeak-ng lists
    int ratePercent = 100;
    // The program whose hidden mode synthesises: this one, unless a test names the game or a
    // stand-in of its own.
    std::string helperProgram = "/proc/self/exe";
    // Synthesis takes milliseconds; this only keeps a helper that hangs from hanging the game.
    std::chrono::milliseconds replyLimit{20'000};
};

// The argument that starts the game's hidden synthesising mode, followed by the voice and the
// speed: `quillabee --speech-helper NAME PERCENT`, talking over descriptors 0 and 1.
inline constexpr std::string_view kSpeechHelperOption = "--speech-helper";
// The helper's side: loads the voice, then answers each text with its samples until the game
// closes the connection. Returns the exit code.
int runSpeechHelper(std::span<const std::string_view> arguments);
// The helper's answers once its voice is loaded, with `say` for a voice: tells the game the
// voice is ready, then answers each text on descriptor 0 on descriptor 1 until the game closes
// the connection. A clip longer than speech takes is cut. Returns the exit code.
int answerTexts(int sampleRate, const std::function<SpeechClip(std::string_view utf8)>& say);

// The espeak-ng library crashes on some words in some voices, so it runs in a process of its
// own: a crash there costs that one word, and the next word starts the helper again. Calls
// are one at a time.
class SpeechHelper {
public:
    SpeechHelper(SpeechSetup setup, std::ostream& errors);
    ~SpeechHelper();
    SpeechHelper(const SpeechHelper&) = delete;
    SpeechHelper& operator=(const SpeechHelper&) = delete;

    // Starts the helper if it is not running; false when it cannot (told once on `errors`).
    bool start();
    // Synthesises a text of the code page; none when the helper failed on it. The first
    // failure of a run is told on `errors`, later ones are not.
    std::optional<SpeechClip> say(std::string_view cp437Text);

private:
    void stop(bool kill);

    SpeechSetup setup_;
    std::ostream& errors_;
    int socket_ = -1;
    int processHandle_ = -1; // a pidfd, to wait for the helper's end within a limit
    pid_t pid_ = -1;
    bool unavailable_ = false; // the voice cannot be had: no more tries this run
    bool failureTold_ = false;
    int sampleRate_ = 22050;
};

// Samples of a spoken text on their way to the sound device: filled in by the speech thread,
// then marked ready; the device's thread reads them only once they are, and marks them
// finished once they are played or dropped.
struct PendingSpeech {
    std::atomic<bool> ready{false};
    std::vector<std::int16_t> samples; // at the device's rate, at the level of the tunes
    mutable std::atomic<bool> finished{false};
};

// Synthesises on a thread of its own, through the helper, so that neither the first frame nor
// a typed key waits for the synthesiser.
class SpeechWorker {
public:
    // Speech is brought to the loudness (RMS) of the tunes' square wave, which is its amplitude,
    // and its peaks are rounded off below full scale so that it never clips.
    static constexpr double kLevel = 8192;
    static constexpr double kLimit = 30000;

    SpeechWorker(SpeechSetup setup, int sampleRate, std::ostream& errors);
    ~SpeechWorker();
    SpeechWorker(const SpeechWorker&) = delete;
    SpeechWorker& operator=(const SpeechWorker&) = delete;

    // Asks for a text of the code page to be said; returns at once.
    std::shared_ptr<PendingSpeech> say(std::string_view cp437Text);

private:
    struct Request {
        std::string text;
        std::shared_ptr<PendingSpeech> speech;
    };

    void run(SpeechSetup setup, std::ostream& errors);

    const int sampleRate_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> requests_;
    bool stopping_ = false;
    std::thread thread_;
};

// A clip at the device's rate, its loudness (RMS, over the part that is not silence) brought to
// `level`, its peaks rounded off smoothly below `limit`.
std::vector<std::int16_t> deviceSamples(const SpeechClip& clip, int sampleRate, double level, double limit);

} // namespace quillabee::host
