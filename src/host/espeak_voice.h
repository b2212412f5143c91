#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quillabee::host {

// Synthesised speech: 16-bit mono samples.
struct SpeechClip {
    int sampleRate = 22050;
    std::vector<std::int16_t> samples;

    double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

// The voice a run speaks with: LANG when given, otherwise the language of the environment
// (LC_ALL, LC_MESSAGES, LANG, the first that is set), otherwise English. `asked` tells
// whether the user named it, and so must hear when it does not exist.
struct VoiceChoice {
    std::vector<std::string> names; // tried in turn: de-at, then de, then en for de_AT.UTF-8
    bool asked = false;
};
VoiceChoice chooseVoice(const std::string& language);

// The espeak-ng synthesiser in this process, synthesising into memory. espeak-ng keeps its
// state in the process: a mutex keeps calls one at a time.
class EspeakVoice {
public:
    // Loads the voice. On failure tells why on `errors` in one line and returns none.
    static std::unique_ptr<EspeakVoice> open(const VoiceChoice& choice, std::ostream& errors);
    ~EspeakVoice();
    EspeakVoice(const EspeakVoice&) = delete;
    EspeakVoice& operator=(const EspeakVoice&) = delete;

    // Says a text of the code page.
    SpeechClip say(std::string_view cp437Text);

private:
    explicit EspeakVoice(std::string name, int sampleRate)
        : name_(std::move(name)), sampleRate_(sampleRate) {}

    std::string name_;
    int sampleRate_;
};

// The text as the synthesiser reads it: UTF-8, control characters as blanks.
std::string speechText(std::string_view cp437Text);

} // namespace quillabee::host
