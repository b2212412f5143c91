#include "host/headless/headless_host.h"

#include <algorithm>
#include <cmath>

#include "services/cp437.h"

namespace quillabee::host {

HeadlessHost::HeadlessHost(Options options)
    : options_(std::move(options)), soundLog_(options_.soundLog), keys_(std::move(options_.keys)) {}

// Nothing to show: the dumps take the frame the hold point hands over.
void HeadlessHost::present(const Frame&) {}

void HeadlessHost::pumpEvents(KeyQueue& keys) {
    keys_.feed(keys);
}

void HeadlessHost::idleUntil(double seconds) {
    if (std::isinf(seconds)) {
        if (keys_.exhausted()) {
            tell("quillabee: out of keys");
            throw HostExit(3, "out of keys");
        }
        return;
    }
    now_ = std::max(now_, seconds);
}

void HeadlessHost::queueSound(const Sound& sound) {
    soundLog_.queue(sound, now_, options_.startOfDaySeconds);
}

void HeadlessHost::queueSpeech(std::string_view text) {
    if (options_.speechSeconds) {
        soundLog_.queueSpeech(cp437::toUtf8(text), options_.speechSeconds(text), now_,
                              options_.startOfDaySeconds);
    }
}

void HeadlessHost::silence() {
    soundLog_.silence(now_);
}

void HeadlessHost::hold(std::string_view what, const Frame& frame) {
    if (!options_.dumps) {
        return;
    }
    try {
        options_.dumps->write(frame, what, options_.startOfDaySeconds + now_);
    } catch (const FileError& error) {
        // One message, then no more dumps: the final hold of the ending program must not fail again.
        options_.dumps.reset();
        tell(std::string("quillabee: ") + error.what());
        throw HostExit(1, error.what());
    }
}

void HeadlessHost::tell(std::string_view message) {
    if (options_.errors != nullptr) {
        *options_.errors << message << '\n';
    }
}

} // namespace quillabee::host
