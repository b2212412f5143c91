#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "services/host_link.h"
#include "services/sound_queue.h"
#include "services/types.h"

namespace quillabee {

// The sentence said with a word, as a teacher dictates: the word, the sentence, the word.
using Sentences = std::map<Text, Text>;

// Words said aloud, in the tone generator's queue behind the tunes. Whether anything is heard
// is the host's affair: a host started without speech ignores it all.
class Speech {
public:
    Speech(SoundQueue& queue, HostLink& link) : queue_(queue), link_(link) {}

    void setSentences(Sentences sentences) { sentences_ = std::move(sentences); }

    // Says a word of the code page after every sound queued so far: with its sentence, if it
    // has one, and then the word again.
    void say(const Text& word);

    // The word that the repeat key says again while an answer is typed; none outside the
    // answer prompts, where the key does nothing.
    void offerRepeat(const Text& word);
    void withdrawRepeat();
    // Says the word again, unless it is still waiting to be said again or being said again:
    // quick presses add one repeat, as quick presses of a key sound one bell.
    void repeat();

private:
    SoundQueue& queue_;
    HostLink& link_;
    Sentences sentences_;
    std::optional<Text> repeatable_;
    bool repeatQueued_ = false;
};

// Offers a word for the repeat key while it lives, whatever way the prompt is left.
class RepeatableWord {
public:
    RepeatableWord(Speech& speech, const Text& word) : speech_(speech) { speech_.offerRepeat(word); }
    ~RepeatableWord() { speech_.withdrawRepeat(); }
    RepeatableWord(const RepeatableWord&) = delete;
    RepeatableWord& operator=(const RepeatableWord&) = delete;

private:
    Speech& speech_;
};

} // namespace quillabee
