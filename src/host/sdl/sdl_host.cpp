#include "host/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/frames/frame_pacer.h"
#include "host/sdl/desktop_messages.h"
#include "host/sdl/sdl_audio.h"
#include "host/sdl/sdl_keys.h"
#include "host/sdl/sdl_window.h"
#include "speech/speech_worker.h"

namespace quillabee::host {

namespace {

// SDL's video from the first to the last moment of the host.
class SdlVideo {
public:
    SdlVideo() {
        // The window's surface in plain memory: otherwise SDL may load a whole GL stack to
        // show a plain picture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error(SDL_GetError());
        }
        // With no display SDL falls back to drivers that show nothing and take no keys: the
        // game would wait unseen for ever. Only someone who asked for one gets it.
        std::string driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
            SDL_Quit();
            throw std::runtime_error("no display to show a window on (SDL found only its " + driver +
                                     " driver)");
        }
    }
    ~SdlVideo() { SDL_Quit(); }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

double secondsSinceMidnight(std::chrono::system_clock::time_point when) {
    std::time_t whole = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&whole, &local);
    double fraction =
        std::chrono::duration<double>(when - std::chrono::system_clock::from_time_t(whole)).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

std::unique_ptr<SdlAudio> openAudio() {
    try {
        return std::make_unique<SdlAudio>();
    } catch (const std::runtime_error& error) {
        std::cerr << "quillabee: no sound device (" << error.what() << "), playing without sound\n";
        return nullptr;
    }
}

class SdlHost : public Host {
public:
    SdlHost(const SdlHostOptions& options, const std::optional<SpeechSetup>& speech)
        : startCounter_(SDL_GetPerformanceCounter()),
          startOfDaySeconds_(secondsSinceMidnight(std::chrono::system_clock::now())),
          window_(options.fullScreen), audio_(openAudio()), messages_(options.messages) {
        if (speech && audio_) {
            speech_ = std::make_unique<SpeechWorker>(*speech, SdlAudio::kSampleRate,
                                                     messages_ ? messages_->speechStream() : std::cerr);
        }
        SDL_StartTextInput();
    }

    ~SdlHost() override { silence(); }

    void present(const Frame& frame) override {
        window_.setPicture(frame);
        pacer_.presented();
        showIfDue(nowSeconds());
    }

    void pumpEvents(KeyQueue& keys) override {
        if (waiting_) {
            SDL_Event event = *waiting_;
            waiting_.reset();
            handle(event, keys);
        }
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            handle(event, keys);
        }
        showIfDue(nowSeconds());
    }

    double nowSeconds() override {
        return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }

    double startSecondsSinceMidnight() override { return startOfDaySeconds_; }

    void idleUntil(double seconds) override {
        while (!waiting_) {
            double now = nowSeconds();
            showIfDue(now);
            if (now >= seconds) {
                return;
            }
            // A picture held back to spare frames is shown when its turn comes.
            double wake = pacer_.wakeBy(seconds);
            SDL_Event event;
            int got = 0;
            if (std::isinf(wake)) {
                got = SDL_WaitEvent(&event);
            } else {
                double ms = std::ceil((wake - now) * 1000.0);
                got = SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp(ms, 1.0, 1e9)));
            }
            // The sound device's own event is taken here, so it does not end the wait.
            if (got != 0 && !(audio_ && audio_->handle(event))) {
                waiting_ = event;
            }
        }
    }

    void queueSound(const Sound& sound) override {
        toDevice([&](SdlAudio& audio) { audio.queue(sound); });
    }

    // The words are synthesised on the speech thread, so their length is not known yet: the
    // device's queue holds the notes after them until they have been said.
    double queueSpeech(std::string_view text, double /*startSeconds*/) override {
        if (speech_) {
            lastSpeech_ = speech_->say(text);
            toDevice([&](SdlAudio& audio) { audio.queueSpeech(lastSpeech_); });
        }
        return 0;
    }

    bool speaking() override {
        return audio_ && lastSpeech_ && !lastSpeech_->finished.load(std::memory_order_acquire);
    }

    void silence() override {
        if (audio_) {
            audio_->silence();
        }
    }

private:
    // Hands a sound to the device, which opens again for it if it was closed; a device that
    // cannot be opened again leaves the game playing without sound.
    template <class Queue> void toDevice(Queue queue) {
        if (!audio_) {
            return;
        }
        try {
            queue(*audio_);
        } catch (const std::runtime_error& error) {
            std::cerr << "quillabee: the sound device cannot be opened again (" << error.what()
                      << "), playing without sound\n";
            audio_.reset();
        }
    }

    void showIfDue(double now) {
        if (pacer_.due(now)) {
            window_.show();
        }
    }

    void handle(const SDL_Event& event, KeyQueue& keys) {
        switch (event.type) {
        case SDL_QUIT:
            silence();
            throw HostExit(0, "the window was closed");
        case SDL_KEYDOWN:
            if (keyTranslator_.keyDown(event.key, keys) == KeyTranslator::Action::ToggleFullScreen) {
                window_.toggleFullScreen();
            }
            break;
        case SDL_TEXTINPUT:
            keyTranslator_.textInput(event.text, keys);
            break;
        case SDL_WINDOWEVENT:
            window_.handle(event.window);
            break;
        default:
            if (audio_) {
                audio_->handle(event);
            }
            break;
        }
    }

    Uint64 startCounter_;
    double startOfDaySeconds_;
    SdlVideo video_;
    SdlWindow window_;
    std::unique_ptr<SdlAudio> audio_;
    DesktopMessages* messages_ = nullptr;
    std::unique_ptr<SpeechWorker> speech_; // none without --speak
    std::shared_ptr<const PendingSpeech> lastSpeech_;
    KeyTranslator keyTranslator_;
    std::optional<SDL_Event> waiting_; // an event that ended a sleep, handled at the next pump
    FramePacer pacer_;
};

} // namespace

std::unique_ptr<Host> makeSdlHost(const SdlHostOptions& options, const std::optional<SpeechSetup>& speech) {
    return std::make_unique<SdlHost>(options, speech);
}

} // namespace quillabee::host
