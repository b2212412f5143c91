#include "services/tunes.h"

#include <algorithm>

namespace quillabee {

void Tunes::playTune(std::string_view music) {
    // Parsed whole first, so a malformed string sounds nothing and changes no setting.
    ParsedTune tune = parseMusic(music, settings_);
    for (const Sound& sound : tune.sounds) {
        queue(sound);
    }
    settings_ = tune.settings;
    if (!settings_.background) {
        waitForQueue();
    }
}

namespace {

constexpr Sound kBell{Sound::Kind::Bell, Tunes::kBellHz, Tunes::kBellSeconds, Tunes::kBellSeconds};

} // namespace

void Tunes::beep() {
    waitForQueue();
    queue(kBell);
}

void Tunes::ringBell() {
    if (link_.nowSeconds() < bellEndSeconds_) {
        return;
    }
    queue(kBell);
}

void Tunes::silence() {
    link_.silence();
    queueEndSeconds_ = link_.nowSeconds();
    bellEndSeconds_ = queueEndSeconds_;
}

void Tunes::queue(const Sound& sound) {
    double start = std::max(link_.nowSeconds(), queueEndSeconds_);
    link_.queueSound(sound);
    queueEndSeconds_ = start + sound.lengthSeconds;
    if (sound.kind == Sound::Kind::Bell) {
        bellEndSeconds_ = queueEndSeconds_;
    }
}

void Tunes::waitForQueue() {
    while (link_.nowSeconds() < queueEndSeconds_) {
        display_.idleUntil(queueEndSeconds_);
    }
}

} // namespace quillabee
