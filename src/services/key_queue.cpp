/*
 * Hands out typed keys oldest first; reading the break request clears it, so repeated requests
 * count once.
 */
#include "services/key_queue.h"

namespace quillabee {

std::optional<Key> KeyQueue::pop() {
    if (keys_.empty()) {
        return std::nullopt;
    }
    Key key = keys_.front();
    keys_.pop_front();
    return key;
}

bool KeyQueue::takeBreakRequest() {
    bool requested = breakRequested_;
    breakRequested_ = false;
    return requested;
}

} // namespace quillabee
