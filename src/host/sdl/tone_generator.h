#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <span>

#include "services/host.h"

namespace quillabee::host {

// The tone generator behind the sound device: a square wave fed from a queue of sounds.
// The program queues from its thread while the device's thread renders; a mutex guards both.
class ToneGenerator {
public:
    static constexpr double kAmplitude = 8192; // a quarter of full scale
    static constexpr double kRampSeconds = 0.003;

    explicit ToneGenerator(int sampleRate);

    void queue(const Sound& sound);
    // Drops every queued sound; what sounds fades out within the ramp.
    void silence();
    // Fills `out` with the next samples. Sounds play one after another, each for its length.
    void render(std::span<std::int16_t> out);
    // Nothing queued and nothing sounding.
    bool quiet() const;
    // Starts the wave again from the beginning of a period, as on a new generator: for a
    // device that stopped while all was quiet and starts again.
    void restart();

private:
    struct Note {
        double hz = 0; // 0: silence
        long soundingSamples = 0;
        long lengthSamples = 0;
    };

    long samplesOf(double seconds) const;
    bool startNextNote();

    const int sampleRate_;
    const double rampStep_; // level change per sample while a tone starts or stops

    mutable std::mutex mutex_;
    std::deque<Note> queue_;
    bool playing_ = false;
    Note current_;
    long position_ = 0; // samples of the current note already rendered
    // The wave runs on across notes and silences, so a new note starts without a jump.
    double hz_ = 0;
    double phase_ = 0; // 0..1 through one period
    double level_ = 0;
};

} // namespace quillabee::host
