#pragma once

#include <optional>

#include "services/display.h"
#include "services/host_link.h"
#include "services/key_queue.h"
#include "services/types.h"

namespace quillabee {

class Keyboard {
public:
    Keyboard(HostLink& link, Display& display) : link_(link), display_(display) {}

    // The next typed key as text: empty if none waits, else its character, or a zero
    // character followed by the scan code. The key is consumed.
    Text pollKey();
    // Waits for a key and drops it.
    void waitAnyKey();
    // Waits for the next key and returns it (used by the line editor).
    Key nextKey();

private:
    std::optional<Key> takeKey();

    HostLink& link_;
    Display& display_;
};

} // namespace quillabee
