#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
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

// A voice as espeak-ng lists it: its name, the only thing ever handed to the library, and
// the language tags it speaks (lower case, the preferred voice for a tag first).
struct ListedVoice {
    std::string name;
    std::vector<std::string> languages;
    std::vector<int> priorities; // for each language: the lower, the more this voice is its voice
};

// The voices installed with espeak-ng, read once.
const std::vector<ListedVoice>& installedVoices();

// A voice asked for by its name or a language tag in any usual spelling (en-gb, en-GB, en_GB,
// en_GB.UTF-8), case ignored; a region without a voice of its own falls back to the language.
// Without a match it names the nearest tags instead.
struct VoiceLookup {
    std::optional<std::string> name;
    std::vector<std::string> nearest;
};
VoiceLookup findVoice(std::string_view asked, const std::vector<ListedVoice>& voices);

// A voice named on the command line that espeak-ng does not have.
class VoiceRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The listed voice a run speaks with: LANG when given (throws VoiceRefused when there is none),
// otherwise the language of the environment (LC_ALL, LC_MESSAGES, LANG, the first that is set),
// otherwise English. None when espeak-ng has no voice at all.
std::optional<std::string> chooseVoice(const std::string& language);

// What --list-voices prints: a line for each voice, its language tags and its name.
std::string voiceListText(const std::vector<ListedVoice>& voices);

// The speeds a voice takes, in percent of the usual one.
inline constexpr int kSlowestRatePercent = 50;
inline constexpr int kFastestRatePercent = 200;
// A speed written as a whole number of percent in that range, digits only; none otherwise.
std::optional<int> ratePercentOf(std::string_view text);

// Words a minute for a speed in percent of the usual one.
int wordsPerMinute(int ratePercent);

// The espeak-ng synthesiser in this process, synthesising into memory. Only the speech helper
// process uses it, since the library can crash on a word.
class EspeakVoice {
public:
    // Loads a listed voice. On failure tells why on `errors` in one line and returns none.
    static std::unique_ptr<EspeakVoice> open(const std::string& listedName, int ratePercent,
                                             std::ostream& errors);
    EspeakVoice(const EspeakVoice&) = delete;
    EspeakVoice& operator=(const EspeakVoice&) = delete;

    // Says a UTF-8 text.
    SpeechClip say(std::string_view utf8);
    int sampleRate() const { return sampleRate_; }

private:
    explicit EspeakVoice(int sampleRate) : sampleRate_(sampleRate) {}

    int sampleRate_;
};

// The text as the synthesiser reads it: UTF-8, control characters as blanks.
std::string speechText(std::string_view cp437Text);

} // namespace quillabee::host
