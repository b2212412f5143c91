#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "host/headless/key_script.h"
#include "services/key_queue.h"

namespace quillabee::host {

// Keys of a script, typed ahead all at once, except that the break key waits until every
// key typed before it has been read, so a script can break in the middle.
class KeyFeed {
public:
    KeyFeed() = default;
    explicit KeyFeed(std::vector<ScriptedKey> keys) : keys_(std::move(keys)) {}

    void add(ScriptedKey key) { keys_.push_back(key); }
    // Types the keys that may come now into the queue.
    void feed(KeyQueue& queue);
    // True when the queue last fed is empty and no key is left to come.
    bool exhausted() const;

private:
    std::vector<ScriptedKey> keys_;
    std::size_t next_ = 0;
    const KeyQueue* lastQueue_ = nullptr;
};

} // namespace quillabee::host
