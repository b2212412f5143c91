#pragma once

#include <string_view>

#include "services/display.h"
#include "services/music.h"
#include "services/sound_queue.h"

namespace quillabee {

// The tone generator: music strings and the bell.
class Tunes {
public:
    static constexpr double kBellHz = 800;
    static constexpr double kBellSeconds = 0.25;

    Tunes(SoundQueue& queue, HostLink& link, Display& display)
        : queue_(queue), link_(link), display_(display) {}

    // Plays a music string; in the foreground it returns when the tune has ended, in the
    // background once its notes are queued. Throws MusicError on a malformed string.
    void playTune(std::string_view music);
    // Waits until any tune has ended, then rings the bell.
    void beep();
    // Rings the bell without waiting (the line editor's refusal of a key), unless a bell is
    // already waiting or sounding: a burst of refused keys gives one bell, not one each.
    void ringBell();
    // Stops all sound.
    void silence();

private:
    void waitForQueue();
    void queueBell();

    SoundQueue& queue_;
    HostLink& link_;
    Display& display_;
    MusicSettings settings_;
    // When the last bell queued will have ended.
    double bellEndSeconds_ = 0;
};

} // namespace quillabee
