#pragma once

#include <optional>
#include <string_view>

#include "services/host_link.h"
#include "services/sound_queue.h"
#include "services/types.h"

namespace quillabee {

// Words said aloud, in the tone generator's queue behind the tunes. Whether anything is heard
// is the host's affair: a host started without speech ignores it all.
class Speech {
public:
    Speech(SoundQueue& queue, HostLink& link) : queue_(queue), link_(link) {}

    // Says a text of the code page after every sound queued so far.
    void say(std::string_view text);

    // The word that the repeat key says again while an answer is typed; none outside the
    // answer prompts, where the key does nothing.
    void offerRepeat(const Text& word);
    void withdrawRepeat();
    void repeat();

private:
    SoundQueue& queue_;
    HostLink& link_;
    std::optional<Text> repeatable_;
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
