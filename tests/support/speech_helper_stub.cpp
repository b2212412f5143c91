// A stand-in for the game's speech helper, for tests only: it speaks the helper's protocol with
// no voice library behind it, and fails on request. A text that begins with "crash" ends the
// process at once, as a voice library that crashes would; one that begins with "stall" is never
// answered; any other text is a tenth of a second of tone for each of its bytes.
//
//   quillabee-speech-stub --speech-helper VOICE PERCENT

#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <string_view>

#include "speech/speech_worker.h"

int main(int argc, char** argv) {
    if (argc != 4 || std::string_view(argv[1]) != quillabee::host::kSpeechHelperOption) {
        return 2;
    }
    constexpr int kSampleRate = 22050;
    return quillabee::host::answerTexts(kSampleRate, [](std::string_view text) {
        if (text.starts_with("crash")) {
            ::kill(::getpid(), SIGKILL);
        }
        while (text.starts_with("stall")) {
            ::pause();
        }
        quillabee::host::SpeechClip clip{kSampleRate, {}};
        for (std::size_t i = 0; i < text.size() * kSampleRate / 10; ++i) {
            clip.samples.push_back(static_cast<std::int16_t>(i % 50 < 25 ? 8000 : -8000));
        }
        return clip;
    });
}
