#include "host/espeak_voice.h"

#include <espeak-ng/espeak_ng.h>

#include <cctype>
#include <cstdlib>

#include "host/quoted_input.h"
#include "services/cp437.h"
#include "services/utf8.h"

namespace quillabee::host {

namespace {

// A little slower than espeak-ng's 175 words a minute: these are words to spell.
constexpr int kWordsPerMinute = 150;

// Where the synthesiser's callback puts the samples of the text being said.
std::vector<std::int16_t>* gCollecting = nullptr;

// espeak-ng may call this many times for one text, so the samples are appended. A null or empty
// block adds nothing, and returning 0 lets the synthesis go on, where 1 would stop it.
int collect(short* samples, int count, espeak_EVENT*) {
    if (samples != nullptr && count > 0 && gCollecting != nullptr) {
        gCollecting->insert(gCollecting->end(), samples, samples + count);
    }
    return 0;
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// espeak-ng's state is the process's: one call at a time.
std::mutex& processMutex() {
    static std::mutex mutex;
    return mutex;
}

// espeak-ng is started once a process and never stopped: its Terminate can hang waiting for
// a thread of its own, and the system frees it all at exit. Returns why it cannot start.
std::optional<std::string> startEspeak() {
    // The static runs the lambda on the first call and keeps its answer, so a failed start is
    // reported again by later calls, not retried.
    static std::optional<std::string> failure = []() -> std::optional<std::string> {
        espeak_ng_InitializePath(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        espeak_ng_STATUS status = espeak_ng_Initialize(&context);
        if (status != ENS_OK) {
            char why[512];
            espeak_ng_GetStatusCodeMessage(status, why, sizeof why);
            espeak_ng_ClearErrorContext(&context);
            return std::string(why);
        }
        // With synchronous output espeak_ng_Synthesize returns after the callback has had its
        // samples; say relies on this when it clears gCollecting right after the call.
        if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) {
            return std::string("it cannot synthesise into memory");
        }
        espeak_SetSynthCallback(&collect);
        return std::nullopt;
    }();
    return failure;
}

} // namespace

VoiceChoice chooseVoice(const std::string& language) {
    if (!language.empty()) {
        return VoiceChoice{{language}, true};
    }
    VoiceChoice choice;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        // de_AT.UTF-8@euro: the language and the country, as espeak-ng names them (de-at).
        std::string locale(value);
        locale = locale.substr(0, locale.find_first_of(".@"));
        if (locale != "C" && locale != "POSIX" && !locale.empty()) {
            for (char& c : locale) {
                c = c == '_' ? '-' : c;
            }
            locale = lowerCase(locale);
            choice.names.push_back(locale);
            if (std::size_t dash = locale.find('-'); dash != std::string::npos) {
                choice.names.push_back(locale.substr(0, dash));
            }
        }
        break;
    }
    choice.names.push_back("en");
    return choice;
}

std::unique_ptr<EspeakVoice> EspeakVoice::open(const VoiceChoice& choice, std::ostream& errors) {
    std::lock_guard lock(processMutex());
    if (std::optional<std::string> why = startEspeak()) {
        errors << "quillabee: espeak-ng cannot start (" << *why << "); playing without speech\n";
        return nullptr;
    }
    for (const std::string& name : choice.names) {
        if (espeak_ng_SetVoiceByName(name.c_str()) == ENS_OK) {
            espeak_ng_SetParameter(espeakRATE, kWordsPerMinute, 0);
            return std::unique_ptr<EspeakVoice>(new EspeakVoice(name, espeak_ng_GetSampleRate()));
        }
        if (choice.asked) {
            break;
        }
    }
    errors << "quillabee: there is no espeak-ng voice \"" << quotedInput(choice.names.front())
           << "\" (espeak-ng --voices lists them); playing without speech\n";
    return nullptr;
}

EspeakVoice::~EspeakVoice() = default;

SpeechClip EspeakVoice::say(std::string_view cp437Text) {
    std::string text = speechText(cp437Text);
    SpeechClip clip;
    clip.sampleRate = sampleRate_;
    std::lock_guard lock(processMutex());
    // Another voice may have been chosen since this one was opened.
    espeak_ng_SetVoiceByName(name_.c_str());
    espeak_ng_SetParameter(espeakRATE, kWordsPerMinute, 0);
    gCollecting = &clip.samples;
    espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                         nullptr);
    gCollecting = nullptr;
    return clip;
}

std::string speechText(std::string_view cp437Text) {
    std::string text;
    for (char c : cp437Text) {
        auto byte = static_cast<std::uint8_t>(c);
        // The byte is compared unsigned: where char is signed, 0x82 would be negative and become a
        // blank instead of its letter.
        text += byte < 0x20 ? std::string(" ") : utf8::encode(cp437::toUnicode(byte));
    }
    return text;
}

} // namespace quillabee::host
