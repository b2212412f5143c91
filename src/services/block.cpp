/*
 * Copies rectangles of attributes between the screen and a Block, clipping both ways to the
 * current geometry. What grabBlock takes, putBlock can lay down again, replacing or XORing the
 * pixels there. Each call is charged once to the drawing pace, even when nothing lands on the
 * screen.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "services/display.h"

namespace quillabee {

Block Display::grabBlock(int x1, int y1, int x2, int y2) {
    // Wide types, so that corners anywhere in the int range clip without overflow.
    const std::int64_t left = std::max<std::int64_t>(std::min(x1, x2), 0);
    // The right and bottom corners are included, so x from -10 to 5 clips to 0..5 and gives a
    // block 6 wide.
    const std::int64_t right = std::min<std::int64_t>(std::max(x1, x2), geometry_.width - 1);
    const std::int64_t top = std::max<std::int64_t>(std::min(y1, y2), 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::max(y1, y2), geometry_.height - 1);
    charge(0);
    if (left > right || top > bottom) {
        // An empty block is harmless later: putBlock charges the call and returns.
        return Block();
    }
    const auto width = static_cast<int>(right - left + 1);
    const auto height = static_cast<int>(bottom - top + 1);
    Block block(width, height);
    for (int by = 0; by < height; ++by) {
        std::memcpy(block.row(by), row(static_cast<int>(top) + by) + left, static_cast<std::size_t>(width));
    }
    return block;
}

void Display::putBlock(int x, int y, const Block& block, PutAction action) {
    if (block.empty()) {
        charge(0);
        return;
    }
    // The part of the block that lands on the screen, in block coordinates.
    const std::int64_t firstColumn = std::max<std::int64_t>(0, -std::int64_t{x});
    // With x = 630 on a 640-wide screen, a 20-wide block keeps columns 0 to 9; the last bounds are
    // exclusive.
    const std::int64_t lastColumn = std::min<std::int64_t>(block.width(), std::int64_t{geometry_.width} - x);
    const std::int64_t firstRow = std::max<std::int64_t>(0, -std::int64_t{y});
    const std::int64_t lastRow = std::min<std::int64_t>(block.height(), std::int64_t{geometry_.height} - y);
    if (firstColumn >= lastColumn || firstRow >= lastRow) {
        charge(0);
        return;
    }
    // A block may outlive a mode change, so its attributes are cut to the bits this mode has.
    const auto mask = static_cast<std::uint8_t>(geometry_.highestAttribute);
    const auto count = static_cast<int>(lastColumn - firstColumn);
    for (auto by = static_cast<int>(firstRow); by < lastRow; ++by) {
        const std::uint8_t* src = block.row(by) + firstColumn;
        std::uint8_t* dst = row(y + by) + (x + firstColumn);
        if (action == PutAction::Xor) {
            for (int i = 0; i < count; ++i) {
                dst[i] = static_cast<std::uint8_t>((dst[i] ^ src[i]) & mask);
            }
        } else {
            for (int i = 0; i < count; ++i) {
                dst[i] = static_cast<std::uint8_t>(src[i] & mask);
            }
        }
    }
    // Every visible pixel counts, even where its value stayed the same.
    charge(static_cast<long>(count) * static_cast<long>(lastRow - firstRow));
}

} // namespace quillabee
