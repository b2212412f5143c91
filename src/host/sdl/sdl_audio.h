#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "host/sdl/tone_generator.h"

namespace quillabee::host {

// The sound device, playing the tone generator: 44100 samples a second, mono, 16 bits.
// An open device's thread wakes for every buffer even while it plays silence (paused too), so
// the device is closed once nothing has sounded for a while and opened again by the next sound.
class SdlAudio {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kBufferSamples = 512; // about 12 ms
    // The silence played after the last sound before the device closes: the device has long
    // played everything out by then, and sounds close together do not reopen it each time.
    static constexpr double kIdleSeconds = 0.25;

    // Opens the default device. Throws std::runtime_error with SDL's reason when there is none.
    SdlAudio();
    // Fades out what still sounds before closing, so the wave does not stop at full scale.
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Appends a sound, opening the device again if it was closed. Throws std::runtime_error
    // with SDL's reason when it cannot be opened.
    void queue(const Sound& sound);
    // Drops every queued sound; what sounds fades out within the tone generator's ramp.
    void silence();
    // Takes the event the device's thread sends once it has played kIdleSeconds of silence,
    // and closes the device. False for any other event.
    bool handle(const SDL_Event& event);

private:
    static void fill(void* self, Uint8* stream, int bytes);
    void open();
    // Nothing queued and nothing sounding.
    bool quiet() const { return tones_.quiet(); }
    void countSilence(long samples);

    ToneGenerator tones_{kSampleRate};
    SDL_AudioDeviceID device_ = 0;
    Uint32 idleEvent_ = 0; // 0: none could be registered, the device stays open
    // Samples rendered since everything went quiet; written by the device's thread.
    std::atomic<long> silentSamples_{0};
    std::mutex silentMutex_;
    std::condition_variable silentChanged_;
};

} // namespace quillabee::host
