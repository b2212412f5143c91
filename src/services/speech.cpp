#include "services/speech.h"

namespace quillabee {

void Speech::say(const Text& word) {
    queue_.queueSpeech(word);
    if (auto sentence = sentences_.find(word); sentence != sentences_.end()) {
        queue_.queueSpeech(sentence->second);
        queue_.queueSpeech(word);
    }
}

void Speech::offerRepeat(const Text& word) {
    repeatable_ = word;
    repeatQueued_ = false;
    link_.setRepeatKeyWanted(true);
}

void Speech::withdrawRepeat() {
    repeatable_.reset();
    repeatQueued_ = false;
    link_.setRepeatKeyWanted(false);
}

void Speech::repeat() {
    // The repeat is the last speech queued, so while the host still speaks it is not over.
    if (!repeatable_ || (repeatQueued_ && link_.speaking())) {
        return;
    }
    say(*repeatable_);
    repeatQueued_ = true;
}

} // namespace quillabee
