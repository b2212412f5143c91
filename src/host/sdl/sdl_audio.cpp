#include "host/sdl/sdl_audio.h"

#include <chrono>
#include <stdexcept>
#include <string>

namespace quillabee::host {

namespace {

constexpr long kIdleSamples = static_cast<long>(SdlAudio::kIdleSeconds * SdlAudio::kSampleRate);
// When the program ends, the device plays this much silence after the fade before it closes,
// so that the fade is heard rather than dropped with the device's buffer.
constexpr long kFadedSamples = SdlAudio::kSampleRate / 20;

} // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw std::runtime_error(SDL_GetError());
    }
    Uint32 event = SDL_RegisterEvents(1);
    idleEvent_ = event == static_cast<Uint32>(-1) ? 0 : event;
    try {
        open();
    } catch (const std::runtime_error&) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw;
    }
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) {
        // The device's lock keeps its thread out of the callback, so every buffer counted
        // from here on was rendered after the silence.
        SDL_LockAudioDevice(device_);
        sounds_.silence();
        silentSamples_ = 0;
        SDL_UnlockAudioDevice(device_);
        std::unique_lock lock(silentMutex_);
        silentChanged_.wait_for(lock, std::chrono::milliseconds(500),
                                [this] { return silentSamples_ >= kFadedSamples; });
        lock.unlock();
        SDL_CloseAudioDevice(device_);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::open() {
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = &SdlAudio::fill;
    wanted.userdata = this;
    silentSamples_ = 0;
    // No changes allowed: SDL converts to whatever the device plays.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        sounds_.silence();
        throw std::runtime_error(SDL_GetError());
    }
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudio::queue(const Sound& sound) {
    append([&] { sounds_.queue(sound); });
}

void SdlAudio::queueSpeech(std::shared_ptr<const PendingSpeech> speech) {
    append([&] { sounds_.queueSpeech(std::move(speech)); });
}

void SdlAudio::silence() {
    sounds_.silence();
}

bool SdlAudio::handle(const SDL_Event& event) {
    if (idleEvent_ == 0 || event.type != idleEvent_) {
        return false;
    }
    // Sounds are queued only on this, the program's thread, so what is quiet here stays quiet
    // while the device closes; a sound queued since the event was sent keeps it open.
    if (device_ != 0 && quiet() && silentSamples_ >= kIdleSamples) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        // The next sound starts the wave as on a fresh device.
        sounds_.restart();
    }
    return true;
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
    auto& audio = *static_cast<SdlAudio*>(self);
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    std::size_t count = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    audio.sounds_.render(std::span<std::int16_t>(samples, count));
    audio.countSilence(static_cast<long>(count));
}

void SdlAudio::countSilence(long samples) {
    if (!quiet()) {
        silentSamples_ = 0;
        return;
    }
    long before = silentSamples_.load();
    long after = before + samples;
    {
        std::lock_guard lock(silentMutex_);
        silentSamples_ = after;
    }
    silentChanged_.notify_all();
    if (idleEvent_ != 0 && before < kIdleSamples && after >= kIdleSamples) {
        SDL_Event event{};
        event.type = idleEvent_;
        SDL_PushEvent(&event);
    }
}

} // namespace quillabee::host
