#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>

#include "host/sdl/tone_generator.h"
#include "services/host.h"
#include "speech/speech_worker.h"

namespace quillabee::host {

// The sound device's one queue: the tone generator's notes and spoken words, one after
// another. Speech starts once every note before it has ended, and a note queued after it
// waits until it is over; speech whose samples are not synthesised yet holds the queue.
class SoundSequence {
public:
    static constexpr double kRampSeconds = ToneGenerator::kRampSeconds;

    explicit SoundSequence(int sampleRate);

    void queue(const Sound& sound);
    void queueSpeech(std::shared_ptr<const PendingSpeech> speech);
    // Drops everything queued; speech that sounds fades out within the tones' ramp.
    void silence();
    void render(std::span<std::int16_t> out);
    bool quiet() const;
    // The next note starts the wave as on a fresh device (after the device was closed).
    void restart();

private:
    struct Entry {
        Sound sound;
        std::shared_ptr<const PendingSpeech> speech; // set: this entry is speech
    };

    // Renders the speech that sounds; returns the samples written.
    std::size_t renderSpeech(std::span<std::int16_t> out);
    void releaseNotes();

    ToneGenerator tones_;
    const double fadeStep_;
    mutable std::mutex mutex_;
    std::deque<Entry> waiting_; // behind speech that has not ended
    std::shared_ptr<const PendingSpeech> speaking_;
    std::size_t position_ = 0;
    double level_ = 1;
    bool fading_ = false;
};

} // namespace quillabee::host
