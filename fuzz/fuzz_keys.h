#pragma once

#include <vector>

#include "fuzz/targets.h"
#include "host/virtual/key_script.h"

namespace quillabee::fuzz {

// The rest of the input as keys: a byte is a character key, except 0, which takes the next
// byte as a scan code (0 0 is the break key).
inline std::vector<host::ScriptedKey> keysOf(ByteReader& reader) {
    std::vector<host::ScriptedKey> keys;
    while (!reader.empty()) {
        const std::uint8_t character = reader.byte();
        if (character != 0) {
            keys.push_back({Key{character, 0}, false});
            continue;
        }
        const std::uint8_t scanCode = reader.byte();
        keys.push_back(scanCode == 0 ? host::ScriptedKey{Key{}, true}
                                     : host::ScriptedKey{Key{0, scanCode}, false});
    }
    return keys;
}

} // namespace quillabee::fuzz
