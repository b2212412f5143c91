#include "host/headless/headless_host.h"

#include <algorithm>
#include <cmath>

#include "host/headless/stop_signals.h"

namespace quillabee::host {

HeadlessHost::HeadlessHost(Options options)
    : options_(std::move(options)), soundLog_(options_.soundLog), keys_(std::move(options_.keys)) {
    if (options_.keySource) {
        keys_ = KeyFeed(std::move(options_.keySource));
    }
}

// Nothing to show: the dumps take the frame the hold point hands over.
void HeadlessHost::present(const Frame&) {}

void HeadlessHost::pumpEvents(KeyQueue& keys) {
    stopIfSignalled();
    keys_.feed(keys);
}

void HeadlessHost::idleUntil(double seconds) {
    stopIfSignalled();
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

void HeadlessHost::silence() {
    soundLog_.silence(now_);
}

void HeadlessHost::hold(std::string_view what, const Frame& frame) {
    if (stopSignal() != 0) {
        options_.dumps.reset();
    }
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

void HeadlessHost::stopIfSignalled() {
    if (int signal = stopSignal(); signal != 0) {
        if (!stopped_) {
            stopped_ = true;
            options_.dumps.reset();
            tell(std::string("quillabee: stopped by ") + signalName(signal));
        }
        throw HostExit(exitStatusOfSignal(signal), "stopped by a signal");
    }
}

void HeadlessHost::tell(std::string_view message) {
    if (options_.errors != nullptr) {
        *options_.errors << message << '\n';
    }
}

} // namespace quillabee::host
