#include "services/speech.h"

namespace quillabee {

void Speech::say(std::string_view text) {
    queue_.queueSpeech(text);
}

void Speech::offerRepeat(const Text& word) {
    repeatable_ = word;
    link_.setRepeatKeyWanted(true);
}

void Speech::withdrawRepeat() {
    repeatable_.reset();
    link_.setRepeatKeyWanted(false);
}

void Speech::repeat() {
    if (repeatable_) {
        say(*repeatable_);
    }
}

} // namespace quillabee
