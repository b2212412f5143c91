/*
 * Tops up a queue with the stored keys first and then those of the source; peek() finds the next
 * key without using it up, take() moves past it.
 */
#include "host/virtual/key_feed.h"

namespace quillabee::host {

const ScriptedKey* KeyFeed::peek() {
    if (next_ < keys_.size()) {
        return &keys_[next_];
    }
    if (!fromSource_ && source_) {
        fromSource_ = source_();
        if (!fromSource_) {
            // Once it has run dry, the source is not called again.
            source_ = nullptr;
        }
    }
    return fromSource_ ? &*fromSource_ : nullptr;
}

void KeyFeed::take() {
    if (next_ < keys_.size()) {
        ++next_;
    } else {
        fromSource_.reset();
    }
}

void KeyFeed::feed(KeyQueue& queue) {
    while (queue.size() < kTypedAhead) {
        const ScriptedKey* scripted = peek();
        if (scripted == nullptr) {
            break;
        }
        if (scripted->isBreak) {
            // After "ab" and a break, the break waits for a call that finds both keys read.
            if (!queue.empty()) {
                break;
            }
            queue.requestBreak();
            take();
            break;
        }
        queue.push(scripted->key);
        take();
    }
}

} // namespace quillabee::host
