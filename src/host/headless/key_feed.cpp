/*
 * Moves scripted keys into the queue in order, holding a break key back until the queue is empty.
 */
#include "host/headless/key_feed.h"

namespace quillabee::host {

void KeyFeed::feed(KeyQueue& queue) {
    // Kept by address for exhausted(), so the queue must still exist when that is called.
    lastQueue_ = &queue;
    while (next_ < keys_.size()) {
        const ScriptedKey& scripted = keys_[next_];
        if (scripted.isBreak) {
            if (!queue.empty()) {
                break;
            }
            queue.requestBreak();
            ++next_;
            break;
        }
        queue.push(scripted.key);
        ++next_;
    }
}

bool KeyFeed::exhausted() const {
    return next_ >= keys_.size() && (lastQueue_ == nullptr || lastQueue_->empty());
}

} // namespace quillabee::host
