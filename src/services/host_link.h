#pragma once

#include <stdexcept>
#include <string_view>

#include "services/host.h"
#include "services/key_queue.h"

namespace quillabee {

// The break key was pressed: the program stops what it is doing and ends.
class ProgramBreak : public std::runtime_error {
public:
    ProgramBreak() : std::runtime_error("break key") {}
};

// The services' one road to the host: every call they make of it goes through here, and the
// events it brings are gathered in the queue of typed keys.
class HostLink {
public:
    explicit HostLink(Host& host) : host_(host) {}

    KeyQueue& keys() { return keys_; }

    double nowSeconds() { return host_.nowSeconds(); }
    double startSecondsSinceMidnight() { return host_.startSecondsSinceMidnight(); }
    // Fetches typed keys; throws ProgramBreak when the break key was pressed.
    void pump();
    // Sleeps until the time (or an event), then pumps.
    void idleUntil(double seconds);

    void present(const Frame& frame) { host_.present(frame); }
    void hold(std::string_view what, const Frame& frame) { host_.hold(what, frame); }
    void queueSound(const Sound& sound) { host_.queueSound(sound); }
    double queueSpeech(std::string_view text, double startSeconds) {
        return host_.queueSpeech(text, startSeconds);
    }
    bool speaking() { return host_.speaking(); }
    void setRepeatKeyWanted(bool wanted) { host_.setRepeatKeyWanted(wanted); }
    void silence() { host_.silence(); }

private:
    Host& host_;
    KeyQueue keys_;
};

} // namespace quillabee
