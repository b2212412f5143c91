#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/espeak_voice.h"

namespace quillabee::host {

// Samples of a spoken text on their way to the sound device: filled in by the speech thread,
// then marked ready; the device's thread reads them only once they are.
struct PendingSpeech {
    std::atomic<bool> ready{false};
    std::vector<std::int16_t> samples; // at the device's rate, at the level of the tunes
};

// Loads the voice and synthesises on a thread of its own, so that neither the first frame nor
// a typed key waits for the synthesiser.
class SpeechWorker {
public:
    // Speech is brought to the loudness (RMS) of the tunes' square wave, which is its amplitude,
    // and its peaks are rounded off below full scale so that it never clips.
    static constexpr double kLevel = 8192;
    static constexpr double kLimit = 30000;

    SpeechWorker(VoiceChoice voice, int sampleRate, std::ostream& errors);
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

    void run(VoiceChoice voice, std::ostream& errors);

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
