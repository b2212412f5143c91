/*
 * Adds stop signals, dumps and a sound log to the clock and keys of VirtualHost. Pumping events
 * and idling look for a signal first, then hand over to the base class. A signal found there, a
 * failed log line or a failed dump leaves as a HostExit carrying the exit status. Resetting
 * options_.dumps is what ends dumping for the rest of the run.
 */
#include "host/headless/headless_host.h"

#include <algorithm>
#include <cmath>

#include "platform/stop_signals.h"
#include "text/cp437.h"

namespace quillabee::host {

namespace {

// The script's keys, then those of the key source.
KeyFeed feedOf(HeadlessHost::Options& options) {
    if (!options.keySource) {
        return KeyFeed(std::move(options.keys));
    }
    KeyFeed feed(std::move(options.keySource));
    for (const ScriptedKey& key : options.keys) {
        feed.add(key);
    }
    return feed;
}

} // namespace

// The base class is initialised first, so feedOf takes its keys before the remaining options move
// into options_. soundLog_ reads options_, so options_ must stay declared before it.
HeadlessHost::HeadlessHost(Options options)
    : VirtualHost(feedOf(options)), options_(std::move(options)),
      soundLog_(options_.soundLog, options_.startOfDaySeconds, options_.soundLogFile) {
    clock.startOfDaySeconds = options_.startOfDaySeconds;
}

void HeadlessHost::pumpEvents(KeyQueue& keys) {
    stopIfSignalled();
    VirtualHost::pumpEvents(keys);
}

void HeadlessHost::idleUntil(double seconds) {
    stopIfSignalled();
    VirtualHost::idleUntil(seconds);
}

void HeadlessHost::outOfKeys() {
    tell("quillabee: out of keys");
    VirtualHost::outOfKeys();
}

void HeadlessHost::queueSound(const Sound& sound) {
    try {
        soundLog_.write(sound);
    } catch (const FileError& error) {
        soundLogFailed(error);
    }
}

double HeadlessHost::queueSpeech(std::string_view text, double startSeconds) {
    if (!options_.speechSeconds) {
        return 0;
    }
    std::optional<double> length = options_.speechSeconds(text);
    try {
        soundLog_.writeSpeech(cp437::toUtf8(text), startSeconds, length);
    } catch (const FileError& error) {
        soundLogFailed(error);
    }
    // Speech starting at 10 and lasting 2.5 seconds keeps speaking() true until the clock reaches
    // 12.5; a text without a length counts as 0 seconds.
    speechEndSeconds_ = startSeconds + length.value_or(0);
    return length.value_or(0);
}

void HeadlessHost::hold(std::string_view what, const Frame& frame) {
    if (stopSignal() != 0) {
        // Destroying the writer syncs the pairs already written, so only this hold and later ones
        // go undumped.
        options_.dumps.reset();
    }
    if (!options_.dumps) {
        return;
    }
    try {
        options_.dumps->write(frame, what, clock.startOfDaySeconds + clock.now);
    } catch (const FileError& error) {
        // One message, then no more dumps: the final hold of the ending program must not fail again.
        options_.dumps.reset();
        tell(std::string("quillabee: ") + error.what());
        throw HostExit(1, error.what());
    }
}

bool HeadlessHost::syncDumps() {
    if (!options_.dumps) {
        return true;
    }
    try {
        options_.dumps->sync();
        return true;
    } catch (const FileError& error) {
        options_.dumps.reset();
        tell(std::string("quillabee: the dumps: ") + error.what());
        return false;
    }
}

void HeadlessHost::soundLogFailed(const FileError& error) {
    tell(std::string("quillabee: the sound log: ") + error.what());
    throw HostExit(1, error.what());
}

void HeadlessHost::stopIfSignalled() {
    if (int signal = stopSignal(); signal != 0) {
        // The message is told once, but the exit is thrown at every call, since a program that is
        // ending may wait again.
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
