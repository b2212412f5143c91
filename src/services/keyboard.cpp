#include "services/keyboard.h"

#include <limits>

namespace quillabee {

namespace {

// The key that says the word again is read only by the line editor.
bool isRepeatKey(Key key) {
    return key.character == 0 && key.scanCode == scan::kF5;
}

} // namespace

std::optional<Key> Keyboard::takeKey() {
    link_.pump();
    return link_.keys().pop();
}

Text Keyboard::pollKey() {
    std::optional<Key> key = takeKey();
    if (!key || isRepeatKey(*key)) {
        return {};
    }
    if (key->character != 0) {
        return Text(1, static_cast<char>(key->character));
    }
    return Text{'\0', static_cast<char>(key->scanCode)};
}

void Keyboard::waitAnyKey() {
    display_.hold("waitAnyKey");
    while (pollKey().empty()) {
        // Sleeps until the host has an event for us rather than polling in a loop; a dropped
        // repeat key with more keys behind it is no reason to sleep.
        if (link_.keys().empty()) {
            display_.idleUntil(std::numeric_limits<double>::infinity());
        }
    }
}

Key Keyboard::nextKey() {
    for (;;) {
        if (std::optional<Key> key = takeKey()) {
            return *key;
        }
        // Sleeps until the host has an event for us rather than polling in a loop.
        display_.idleUntil(std::numeric_limits<double>::infinity());
    }
}

} // namespace quillabee
