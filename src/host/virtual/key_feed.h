#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "host/virtual/key_script.h"
#include "services/key_queue.h"

namespace quillabee::host {

// Keys of a script, typed ahead, except that the break key waits until every key typed
// before it has been read, so a script can break in the middle. The program reads keys only
// after pumping, so it sees them all waiting from the start; the queue is topped up at each
// pump rather than filled with a long script at once, to keep its memory small.
class KeyFeed {
public:
    // Where further keys come from; none at the end of the script.
    using Source = std::function<std::optional<ScriptedKey>()>;

    // At least this many keys wait in the queue after a pump, while the script has them.
    static constexpr std::size_t kTypedAhead = 4096;

    KeyFeed() = default;
    explicit KeyFeed(std::vector<ScriptedKey> keys) : keys_(std::move(keys)) {}
    // Keys taken from `source` as they are needed, after any added.
    explicit KeyFeed(Source source) : source_(std::move(source)) {}

    void add(ScriptedKey key) { keys_.push_back(key); }
    // Types the keys that may come now into the queue.
    void feed(KeyQueue& queue);
    // True while the script has keys that have not been typed into the queue yet.
    bool hasMore() { return peek() != nullptr; }

private:
    const ScriptedKey* peek();
    void take();

    std::vector<ScriptedKey> keys_;
    std::size_t next_ = 0;
    Source source_;
    std::optional<ScriptedKey> fromSource_; // taken from the source, not yet typed
};

} // namespace quillabee::host
