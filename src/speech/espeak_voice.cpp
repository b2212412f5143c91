/*
 * Turns a request for a voice into a name that espeak-ng itself listed, then loads that voice and
 * synthesises texts into memory. The installed voices are read once; findVoice matches names and
 * tags against them, chooseVoice adds the environment and English as fallbacks, and
 * EspeakVoice::open accepts only a name from the same list. Samples come back through a C
 * callback, which appends to whatever vector gCollecting points at. That pointer is shared by the
 * whole process and has no lock, so two calls of say must not overlap.
 */
#include "speech/espeak_voice.h"

#include <espeak-ng/espeak_ng.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "text/cp437.h"
#include "text/quoted_input.h"
#include "text/utf8.h"

namespace quillabee::host {

namespace {

// A little slower than espeak-ng's 175 words a minute: these are words to spell.
constexpr int kWordsPerMinute = 150;
constexpr std::size_t kNearestShown = 3;

// Where the synthesiser's callback puts the samples of the text being said.
std::vector<std::int16_t>* gCollecting = nullptr;

// The library may call this several times for one text, so samples are appended, and a call may
// bring none at all. Returning 0 tells it to go on synthesising.
int collect(short* samples, int count, espeak_EVENT*) {
    if (samples != nullptr && count > 0 && gCollecting != nullptr) {
        gCollecting->insert(gCollecting->end(), samples, samples + count);
    }
    return 0;
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // tolower is undefined for negative values other than EOF, which bytes above 0x7F would be
        // where char is signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// en_GB.UTF-8@euro -> en-gb; empty when what is left is no language tag at all, so that a
// path or a relative name never gets near the library.
std::string languageTag(std::string_view asked) {
    std::string tag = lowerCase(asked.substr(0, asked.find_first_of(".@")));
    std::replace(tag.begin(), tag.end(), '_', '-');
    bool plain = !tag.empty() && tag.front() != '-' && tag.back() != '-' &&
                 std::all_of(tag.begin(), tag.end(), [](char c) {
                     return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
                 });
    return plain ? tag : std::string();
}

// Levenshtein distance kept in a single row: before the step for column j, row[j] still belongs to
// the previous letter of `a`, row[j - 1] already to this one, and `diagonal` saves the previous
// letter's value for column j - 1, which has been overwritten. From en-uk to en-gb it is 2, for
// two replaced letters.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Several voices can share a tag, so duplicates are dropped first, or one tag could fill all the
// places shown. Equal distances are settled alphabetically. What was asked is only lower-cased
// here, so en_GB is still one edit away from en-gb.
std::vector<std::string> nearestTags(std::string_view asked, const std::vector<ListedVoice>& voices) {
    std::vector<std::string> tags;
    for (const ListedVoice& voice : voices) {
        for (const std::string& tag : voice.languages) {
            if (std::find(tags.begin(), tags.end(), tag) == tags.end()) {
                tags.push_back(tag);
            }
        }
    }
    const std::string wanted = lowerCase(asked);
    std::stable_sort(tags.begin(), tags.end(), [&](const std::string& a, const std::string& b) {
        return std::pair(editDistance(wanted, a), a) < std::pair(editDistance(wanted, b), b);
    });
    // The minimum keeps a short list from being padded with empty tags.
    tags.resize(std::min(tags.size(), kNearestShown));
    return tags;
}

// espeak-ng's state is the process's; it is started once and never stopped: its Terminate can
// hang waiting for a thread of its own, and the system frees it all at exit. Returns why it
// cannot start.
std::optional<std::string> startEspeak() {
    // The static runs the lambda on the first call only; a failure is remembered too, so later
    // calls return the same reason without trying again.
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
        // In synchronous mode espeak_ng_Synthesize returns only after the callback has had its
        // samples, which is what lets say collect into a local clip.
        if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) {
            return std::string("it cannot synthesise into memory");
        }
        espeak_SetSynthCallback(&collect);
        return std::nullopt;
    }();
    return failure;
}

} // namespace

const std::vector<ListedVoice>& installedVoices() {
    // Listing reads only espeak-ng's own voice files; nothing is synthesised.
    static const std::vector<ListedVoice> voices = [] {
        // Set here as well as in startEspeak, since --list-voices comes here without starting the
        // synthesiser.
        espeak_ng_InitializePath(nullptr);
        std::vector<ListedVoice> listed;
        for (const espeak_VOICE** voice = espeak_ListVoices(nullptr); voice != nullptr && *voice != nullptr;
             ++voice) {
            ListedVoice entry{(*voice)->name != nullptr ? (*voice)->name : "", {}, {}};
            // Each language: a priority byte, the tag, a NUL; an empty tag ends them.
            for (const char* at = (*voice)->languages; at != nullptr && at[0] != 0 && at[1] != 0;
                 at += std::strlen(at + 1) + 2) {
                // Both vectors grow together, so index k means the same language in each. The step
                // to the next entry covers the priority byte, the tag and its NUL: for "en" that
                // is strlen 2 + 2 = 4 bytes.
                entry.languages.push_back(lowerCase(at + 1));
                entry.priorities.push_back(static_cast<unsigned char>(at[0]));
            }
            // A voice is loaded by its name, so one without a name could never be chosen.
            if (!entry.name.empty()) {
                listed.push_back(std::move(entry));
            }
        }
        return listed;
    }();
    return voices;
}

VoiceLookup findVoice(std::string_view asked, const std::vector<ListedVoice>& voices) {
    // A voice's own name, as espeak-ng lists it (with blanks or, as its --voices shows, '_').
    std::string spelled = lowerCase(asked);
    // Only the request is changed: English_(America) then equals a listed "English (America)",
    // case aside.
    std::replace(spelled.begin(), spelled.end(), '_', ' ');
    for (const ListedVoice& voice : voices) {
        std::string name = lowerCase(voice.name);
        while (!name.empty() && name.back() == ' ') {
            name.pop_back();
        }
        if (!name.empty() && name == spelled) {
            // The name goes back exactly as listed, trailing blanks included, because open
            // compares it unchanged with the list.
            return VoiceLookup{voice.name, {}};
        }
    }
    // A tag: the voice with the best priority for it, else the same without its last part:
    // de-de, then de.
    for (std::string tag = languageTag(asked); !tag.empty();
         tag.resize(tag.rfind('-') == std::string::npos ? 0 : tag.rfind('-'))) {
        const ListedVoice* best = nullptr;
        int bestPriority = 0;
        for (const ListedVoice& voice : voices) {
            for (std::size_t k = 0; k < voice.languages.size() && k < voice.priorities.size(); ++k) {
                // The strict comparison leaves the voice listed first in place when priorities are
                // equal.
                if (voice.languages[k] == tag && (best == nullptr || voice.priorities[k] < bestPriority)) {
                    best = &voice;
                    bestPriority = voice.priorities[k];
                }
            }
        }
        // Priorities are compared only among voices for the same tag; the tag is shortened when no
        // voice has it. One without a hyphen is resized to nothing, which ends the loop.
        if (best != nullptr) {
            return VoiceLookup{best->name, {}};
        }
    }
    return VoiceLookup{std::nullopt, nearestTags(asked, voices)};
}

std::optional<std::string> chooseVoice(const std::string& language) {
    const std::vector<ListedVoice>& voices = installedVoices();
    if (!language.empty()) {
        VoiceLookup found = findVoice(language, voices);
        if (found.name) {
            return found.name;
        }
        std::string nearest;
        for (const std::string& tag : found.nearest) {
            nearest += (nearest.empty() ? "" : ", ") + tag;
        }
        throw VoiceRefused(
            "--speak: there is no espeak-ng voice " + quotedInput(language) +
            (nearest.empty() ? std::string("; espeak-ng lists no voices")
                             : "; the nearest are " + nearest + " (quillabee --list-voices lists them all)"));
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        std::string_view locale(value);
        // The encoding is cut off before the test, so C.UTF-8 counts as C and leads to English.
        // Unlike a language given on the command line, a locale without a voice is not refused.
        if (std::string_view base = locale.substr(0, locale.find_first_of(".@"));
            base != "C" && base != "POSIX") {
            if (VoiceLookup found = findVoice(locale, voices); found.name) {
                return found.name;
            }
        }
        // The first variable that is set decides, even when it gave no voice: with LC_ALL=C and
        // LANG=de_DE the voice is English, not German.
        break;
    }
    return findVoice("en", voices).name;
}

std::string voiceListText(const std::vector<ListedVoice>& voices) {
    std::string text;
    for (const ListedVoice& voice : voices) {
        std::string tags;
        for (const std::string& tag : voice.languages) {
            tags += (tags.empty() ? "" : " ") + tag;
        }
        char line[256];
        std::snprintf(line, sizeof line, "%-28s %s\n", tags.c_str(), voice.name.c_str());
        text += line;
    }
    return text;
}

std::optional<int> ratePercentOf(std::string_view text) {
    int percent = 0;
    // from_chars alone takes a minus and stops, content, at the first character that is not a digit.
    const bool digits =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // A number too large for int, such as 99999999999, is caught by the error code, since percent
    // would stay 0. Both ends of the range are accepted: 50 and 200 pass, 49 and 201 do not.
    if (!digits || std::from_chars(text.data(), text.data() + text.size(), percent).ec != std::errc() ||
        percent < kSlowestRatePercent || percent > kFastestRatePercent) {
        return std::nullopt;
    }
    return percent;
}

int wordsPerMinute(int ratePercent) {
    // Multiplying first matters: 50 / 100 in integers would be 0. The result is rounded down, so
    // 50 gives 75 words a minute and 75 gives 112.
    return kWordsPerMinute * ratePercent / 100;
}

std::unique_ptr<EspeakVoice> EspeakVoice::open(const std::string& listedName, int ratePercent,
                                               std::ostream& errors) {
    if (std::optional<std::string> why = startEspeak()) {
        errors << "quillabee: espeak-ng cannot start (" << *why << ")\n";
        return nullptr;
    }
    // The name may come from the helper's command line, so it is checked against the list again;
    // for an unlisted one the || below stops before the library sees it.
    const std::vector<ListedVoice>& voices = installedVoices();
    bool listed = std::any_of(voices.begin(), voices.end(),
                              [&](const ListedVoice& voice) { return voice.name == listedName; });
    if (!listed || espeak_ng_SetVoiceByName(listedName.c_str()) != ENS_OK) {
        errors << "quillabee: espeak-ng cannot load the voice " << quotedInput(listedName) << '\n';
        return nullptr;
    }
    // The last argument, 0, sets the rate itself rather than a change to the current one.
    espeak_ng_SetParameter(espeakRATE, wordsPerMinute(ratePercent), 0);
    return std::unique_ptr<EspeakVoice>(new EspeakVoice(espeak_ng_GetSampleRate()));
}

SpeechClip EspeakVoice::say(std::string_view utf8) {
    // A string_view need not end in a NUL; the copy does, and the size + 1 passed below counts it.
    std::string text(utf8);
    SpeechClip clip;
    clip.sampleRate = sampleRate_;
    gCollecting = &clip.samples;
    espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                         nullptr);
    // The clip is about to leave this function, so the callback must not keep a pointer to its
    // samples.
    gCollecting = nullptr;
    return clip;
}

// Each CP437 byte becomes one character, so 0x82 (é) grows to two UTF-8 bytes. The speech worker's
// size limit counts on at most three bytes for each.
std::string speechText(std::string_view cp437Text) {
    std::string text;
    for (char c : cp437Text) {
        auto byte = static_cast<std::uint8_t>(c);
        text += byte < 0x20 ? std::string(" ") : utf8::encode(cp437::toUnicode(byte));
    }
    return text;
}

} // namespace quillabee::host
