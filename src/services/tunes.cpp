/*
 * Plays music strings and the bell through the shared sound queue, waiting when asked by idling
 * the display until the queue's end time.
 */
#include "services/tunes.h"

namespace quillabee {

void Tunes::playTune(std::string_view music) {
    // Parsed whole first, so a malformed string sounds nothing and changes no setting.
    ParsedTune tune = parseMusic(music, settings_);
    for (const Sound& sound : tune.sounds) {
        queue_.queue(sound);
    }
    settings_ = tune.settings;
    // The setting left at the end of the string decides, so "MB" anywhere, if no "MF" follows,
    // makes the whole tune return at once.
    if (!settings_.background) {
        waitForQueue();
    }
}

namespace {

constexpr Sound kBell{Sound::Kind::Bell, Tunes::kBellHz, Tunes::kBellSeconds, Tunes::kBellSeconds};

} // namespace

void Tunes::beep() {
    waitForQueue();
    queueBell();
}

void Tunes::ringBell() {
    if (link_.nowSeconds() < bellEndSeconds_) {
        return;
    }
    queueBell();
}

void Tunes::queueBell() {
    // Uses the start the queue assigned, which may lie behind a tune still playing.
    bellEndSeconds_ = queue_.queue(kBell).startSeconds + kBellSeconds;
}

void Tunes::silence() {
    queue_.silence();
    bellEndSeconds_ = queue_.endSeconds();
}

void Tunes::waitForQueue() {
    // The clock is checked again after each idle, so an early return does not end the wait.
    while (link_.nowSeconds() < queue_.endSeconds()) {
        display_.idleUntil(queue_.endSeconds());
    }
}

} // namespace quillabee
