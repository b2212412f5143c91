#pragma once

#include <algorithm>
#include <string_view>

#include "services/host_link.h"

namespace quillabee {

// The one queue of everything that sounds, notes and spoken words, one after another: it
// works out when each starts and tells the host, which plays them.
class SoundQueue {
public:
    explicit SoundQueue(HostLink& link) : link_(link) {}

    // Queues a sound behind those queued so far; returns it with its start time.
    Sound queue(Sound sound);
    // Queues a text of the code page to be said behind the sounds queued so far.
    void queueSpeech(std::string_view text);
    // Stops all sound and empties the queue.
    void silence();

    // When the sounds queued so far will have ended, in host seconds. Words whose length the
    // host cannot tell at once count as taking no time.
    double endSeconds() const { return endSeconds_; }

private:
    double nextStart() { return std::max(link_.nowSeconds(), endSeconds_); }

    HostLink& link_;
    double endSeconds_ = 0;
};

} // namespace quillabee
