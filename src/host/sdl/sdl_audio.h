#pragma once

#include <SDL.h>

#include "host/sdl/sound_sequence.h"

namespace quillabee::host {

// The sound device, playing the tone generator and speech: 44100 samples a second, mono, 16 bits.
class SdlAudio {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kBufferSamples = 512; // about 12 ms

    // Opens the default device. Throws std::runtime_error with SDL's reason when there is none.
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    SoundSequence& sounds() { return sounds_; }

private:
    static void fill(void* self, Uint8* stream, int bytes);

    SoundSequence sounds_{kSampleRate};
    SDL_AudioDeviceID device_ = 0;
};

} // namespace quillabee::host
