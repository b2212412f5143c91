#pragma once

#include "services/key_queue.h"

namespace quillabee::host {

// What the page sends for a key press: a Unicode code point for a character (control
// characters included: Enter 13, Backspace 8, Tab 9, Esc 27, Ctrl+C 3), a PC scan code above
// kPageScanCodeBase for the editing keys, or kPageBreakKey.
inline constexpr int kPageScanCodeBase = 0x200000;
inline constexpr int kPageBreakKey = 0x300000;

// Puts the key into the queue as the game reads it. Characters outside code page 437 are
// dropped, as the desktop drops them.
void takePageKey(int code, KeyQueue& keys);

} // namespace quillabee::host
