/*
 * Key-down events yield control and editing keys, text events yield printable characters, and both
 * go into one KeyQueue. keyDown() notes whether Ctrl was held and textInput() relies on that note,
 * so events must be passed on in the order they come. A key that keyDown() finds in no table
 * queues nothing there, since its character is left to textInput().
 */
#include "host/sdl/sdl_keys.h"

#include <optional>

#include "text/cp437.h"
#include "text/utf8.h"

namespace quillabee::host {

namespace {

std::optional<Key> characterKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key{ascii::kEnter, 0};
    case SDLK_BACKSPACE:
        return Key{ascii::kBackspace, 0};
    case SDLK_TAB:
        return Key{ascii::kTab, 0};
    case SDLK_ESCAPE:
        return Key{ascii::kEscape, 0};
    default:
        return std::nullopt;
    }
}

std::optional<std::uint8_t> scanCodeOf(SDL_Keycode key, bool numLock) {
    switch (key) {
    case SDLK_HOME:
        return scan::kHome;
    case SDLK_UP:
        return scan::kUp;
    case SDLK_LEFT:
        return scan::kLeft;
    case SDLK_RIGHT:
        return scan::kRight;
    case SDLK_END:
        return scan::kEnd;
    case SDLK_DOWN:
        return scan::kDown;
    case SDLK_INSERT:
        return scan::kInsert;
    case SDLK_DELETE:
        return scan::kDelete;
    case SDLK_F5:
        return scan::kF5;
    default:
        break;
    }
    // Keypad 7 is Home with NumLock off; with it on, going further would queue a Home beside the
    // typed 7.
    if (numLock) {
        return std::nullopt; // the keypad types digits, which come as text
    }
    switch (key) {
    case SDLK_KP_7:
        return scan::kHome;
    case SDLK_KP_8:
        return scan::kUp;
    case SDLK_KP_4:
        return scan::kLeft;
    case SDLK_KP_6:
        return scan::kRight;
    case SDLK_KP_1:
        return scan::kEnd;
    case SDLK_KP_2:
        return scan::kDown;
    case SDLK_KP_0:
        return scan::kInsert;
    case SDLK_KP_PERIOD:
        return scan::kDelete;
    default:
        return std::nullopt;
    }
}

bool isBreakKey(const SDL_Keysym& key) {
    // The scan code names the physical key, so a layout that gives it another symbol still breaks.
    return key.sym == SDLK_PAUSE || key.sym == SDLK_SCROLLLOCK || key.scancode == SDL_SCANCODE_PAUSE ||
           key.scancode == SDL_SCANCODE_SCROLLLOCK;
}

} // namespace

KeyTranslator::Action KeyTranslator::keyDown(const SDL_KeyboardEvent& event, KeyQueue& keys) {
    const SDL_Keysym& key = event.keysym;
    bool ctrl = (key.mod & KMOD_CTRL) != 0;
    bool alt = (key.mod & KMOD_ALT) != 0;
    // Ctrl with Alt is AltGr on some systems, which types characters.
    lastKeyHadCtrl_ = ctrl && !alt;

    bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    if ((alt && enter) || key.sym == SDLK_F11) {
        // A held key repeats; only its first press toggles, and the Enter is never queued.
        return event.repeat != 0 ? Action::None : Action::ToggleFullScreen;
    }
    // Tests plain Ctrl, so a break also works with Alt held, unlike Ctrl+C below.
    if (ctrl && isBreakKey(key)) {
        keys.requestBreak();
        return Action::None;
    }
    if (lastKeyHadCtrl_ && key.sym == SDLK_c) {
        keys.push(Key{ascii::kCtrlC, 0});
        return Action::None;
    }
    if (std::optional<Key> character = characterKey(key.sym)) {
        keys.push(*character);
    } else if (std::optional<std::uint8_t> code = scanCodeOf(key.sym, (key.mod & KMOD_NUM) != 0)) {
        keys.push(Key{0, *code});
    }
    return Action::None;
}

void KeyTranslator::textInput(const SDL_TextInputEvent& event, KeyQueue& keys) {
    if (lastKeyHadCtrl_) {
        return;
    }
    for (char32_t character : utf8::decode(event.text)) {
        // A character the code page lacks is skipped alone; the rest of the text is still typed.
        if (std::optional<std::uint8_t> byte = cp437::fromUnicode(character)) {
            keys.push(Key{*byte, 0});
        }
    }
}

} // namespace quillabee::host
