#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include <memory>

#include "host/sdl/sound_sequence.h"

namespace quillabee::host {

// The sound device, playing the tone generator and speech: 44100 samples a second, mono, 16 bits.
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
    // Appends spoken words, as queue() does a sound.
    void queueSpeech(std::shared_ptr<const PendingSpeech> speech);
    // Drops every queued sound; what sounds fades out within the tone generator's ramp.
    void silence();
    // Takes the event the device's thread sends once it has played kIdleSeconds of silence,
    // and closes the device. False for any other event.
    bool handle(const SDL_Event& event);

private:
    static void fill(void* self, Uint8* stream, int bytes);
    void open();
    // Nothing queued and nothing sounding.
    bool quiet() const { return sounds_.quiet(); }
    void countSilence(long samples);
    // Queues through `add`, opening the device first if it was closed. Silence counted before
    // the new sound must not close the device while it plays.
    template <class Add> void append(Add add) {
        if (device_ == 0) {
            add();
            open();
            return;
        }
        SDL_LockAudioDevice(device_);
        add();
        silentSamples_ = 0;
        SDL_UnlockAudioDevice(device_);
    }

    SoundSequence sounds_{kSampleRate};
    SDL_AudioDeviceID device_ = 0;
    Uint32 idleEvent_ = 0; // 0: none could be registered, the device stays open
    // Samples rendered since everything went quiet; written by the device's thread.
    std::atomic<long> silentSamples_{0};
    std::mutex silentMutex_;
    std::condition_variable silentChanged_;
};

} // namespace quillabee::host
