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

void Tunes::beep() {
    waitForQueue();
    ringBell();
}

void Tunes::ringBell() {
    queue(Sound{Sound::Kind::Bell, kBellHz, kBellSeconds, kBellSeconds});
}

void Tunes::silence() {
    link_.host().silence();
    queueEndSeconds_ = link_.nowSeconds();
}

void Tunes::queue(const Sound& sound) {
    double start = std::max(link_.nowSeconds(), queueEndSeconds_);
    link_.host().queueSound(sound);
    queueEndSeconds_ = start + sound.lengthSeconds;
}

void Tunes::waitForQueue() {
    while (link_.nowSeconds() < queueEndSeconds_) {
        display_.idleUntil(queueEndSeconds_);
    }
}

} // namespace quillabee
