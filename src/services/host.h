#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/host_exit.h"
#include "services/key_queue.h"
#include "services/types.h"

namespace quillabee {

// Everything a host needs to show the picture: attributes, the colours they stand for
// right now, and the text layer with the cursor. The spans point into the display's own
// buffers and stay valid only during the call that hands the frame over (present or hold):
// a host that shows the picture later keeps a copy of it.
struct Frame {
    ScreenMode mode = ScreenMode::Mode320;
    int width = 0;
    int height = 0;
    std::span<const std::uint8_t> pixels;    // attributes, row by row
    std::array<std::uint32_t, 16> palette{}; // 0xRRGGBB for each attribute
    int rows = 25;
    int columns = 0;
    std::span<const std::uint8_t> text; // the byte last printed in each cell, row by row
    int cursorRow = 1;
    int cursorColumn = 1;
    int foreground = 15;
    bool showCursor = false; // a line is being typed at the cursor
};

// One entry of the tone generator's queue. Sounds play one after another.
struct Sound {
    enum class Kind { Tone, Pause, Bell };
    Kind kind = Kind::Tone;
    double hz = 0;
    double soundingSeconds = 0; // the tone sounds this long, then silence until the length is up
    double lengthSeconds = 0;
    // Host seconds at which it starts: once every sound queued before it has ended, or at once
    // when the queue was empty. Worked out by the services when they queue it.
    double startSeconds = 0;
};

// The one interface between the program and the machine it runs on.
class Host {
public:
    virtual ~Host() = default;

    // Shows a frame. Called only when the picture, palette or cursor changed.
    virtual void present(const Frame& frame) = 0;
    // Moves keys typed since the last call into the queue. Never blocks.
    virtual void pumpEvents(KeyQueue& keys) = 0;
    // Seconds since the program started, never going backwards.
    virtual double nowSeconds() = 0;
    // Seconds after midnight at which nowSeconds() was 0.
    virtual double startSecondsSinceMidnight() = 0;
    // Sleeps until nowSeconds() reaches `seconds` or an event arrives, whichever is first.
    // With an infinite time it sleeps until an event arrives.
    virtual void idleUntil(double seconds) = 0;
    // Appends a sound to the tone generator's queue.
    virtual void queueSound(const Sound& sound) = 0;
    // Stops all sound at once and empties the queue.
    virtual void silence() = 0;
    // Says a text of the code page after every sound queued so far, from `startSeconds` on;
    // sounds queued after it wait for it, and silence() stops it. Returns how long it takes to
    // say when the host knows that at once (it synthesises the words there and then), else 0:
    // its own device then holds the sounds after the words until they are said. A host without
    // speech ignores it.
    virtual double queueSpeech(std::string_view text, double startSeconds) {
        (void)text;
        (void)startSeconds;
        return 0;
    }
    // True while words asked for are still to be said or being said.
    virtual bool speaking() { return false; }
    // True while the key that says the word again (F5) means something: a host whose system
    // gives F5 a meaning of its own keeps it from the system then.
    virtual void setRepeatKeyWanted(bool wanted) { (void)wanted; }
    // The program is about to wait on the clock or the keyboard (or is ending): `what` names
    // the wait, as "waitSeconds(2.9)", "waitAnyKey", "readLine", "readInteger" or "exit".
    virtual void hold(std::string_view what, const Frame& frame) {
        (void)what;
        (void)frame;
    }
};

} // namespace quillabee
