#include "host/sdl/sdl_audio.h"

#include <stdexcept>
#include <string>

namespace quillabee::host {

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw std::runtime_error(SDL_GetError());
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = &SdlAudio::fill;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the device plays.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(why);
    }
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    static_cast<SdlAudio*>(self)->sounds_.render(
        std::span<std::int16_t>(samples, static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
}

} // namespace quillabee::host
