#pragma once

#include <SDL.h>

#include "services/key_queue.h"

namespace quillabee::host {

// Turns SDL's keyboard events into the keys of a PC keyboard: typed text as code page 437
// characters, editing keys as a zero character and their scan code.
class KeyTranslator {
public:
    enum class Action { None, ToggleFullScreen };

    Action keyDown(const SDL_KeyboardEvent& event, KeyQueue& keys);
    void textInput(const SDL_TextInputEvent& event, KeyQueue& keys);

private:
    // Text that comes of a key pressed with Ctrl is not typed (Ctrl+C must not add a "c").
    bool lastKeyHadCtrl_ = false;
};

} // namespace quillabee::host
