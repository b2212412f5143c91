/*
 * Sorts one page code by its range into a break request, a scan code, a control character or a
 * code page 437 byte; a code outside these ranges, such as a negative one, queues nothing.
 */
#include "host/web/web_keys.h"

#include <optional>

#include "text/cp437.h"

namespace quillabee::host {

void takePageKey(int code, KeyQueue& keys) {
    if (code == kPageBreakKey) {
        keys.requestBreak();
    } else if (code > kPageScanCodeBase && code <= kPageScanCodeBase + 0xFF) {
        // 0x200048 becomes the key {0, 0x48}.
        keys.push(Key{0, static_cast<std::uint8_t>(code - kPageScanCodeBase)});
    } else if (code >= 0 && code < 0x20) {
        keys.push(Key{static_cast<std::uint8_t>(code), 0});
    } else if (code >= 0x20 && code < kPageScanCodeBase) {
        if (std::optional<std::uint8_t> byte = cp437::fromUnicode(static_cast<char32_t>(code))) {
            keys.push(Key{*byte, 0});
        }
    }
}

} // namespace quillabee::host
