#pragma once

#include "services/clock.h"
#include "services/display.h"
#include "services/host.h"
#include "services/host_link.h"
#include "services/keyboard.h"
#include "services/line_input.h"
#include "services/sound_queue.h"
#include "services/speech.h"
#include "services/tunes.h"

namespace quillabee {

// All the services a screen or the game may call, over one host.
struct Services {
    explicit Services(Host& host)
        : link(host), display(link), keyboard(link, display), clock(link, display), sounds(link),
          tunes(sounds, link, display), speech(sounds, link), lineInput(display, keyboard, tunes, speech) {}

    HostLink link;
    Display display;
    Keyboard keyboard;
    Clock clock;
    SoundQueue sounds;
    Tunes tunes;
    Speech speech;
    LineInput lineInput;
};

} // namespace quillabee
