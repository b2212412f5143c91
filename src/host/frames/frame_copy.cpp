/*
 * Finds the pixels under the cursor's cell and overwrites them in place, leaving the copy
 * untouched when there is no cell to underline.
 */
#include "host/frames/frame_copy.h"

#include <algorithm>

namespace quillabee::host {

void drawCursorUnderline(FrameCopy& copy) {
    // Zero columns or rows must leave here, before the divisions below.
    if (!copy.showCursor || copy.columns <= 0 || copy.rows <= 0) {
        return;
    }
    bool onScreen = copy.cursorRow >= 1 && copy.cursorRow <= copy.rows && copy.cursorColumn >= 1 &&
                    copy.cursorColumn <= copy.columns;
    int cellWidth = copy.width / copy.columns;
    int cellHeight = copy.height / copy.rows;
    // A copy left without its pixels (or too small for a cell) has nothing to underline.
    bool whole =
        cellWidth > 0 && cellHeight > 0 &&
        copy.pixels.size() >= static_cast<std::size_t>(copy.width) * static_cast<std::size_t>(copy.height);
    if (!onScreen || !whole) {
        return;
    }
    auto row =
        static_cast<std::size_t>(copy.cursorRow * cellHeight - 1) * static_cast<std::size_t>(copy.width);
    auto first = copy.pixels.begin() + static_cast<std::ptrdiff_t>(row) + (copy.cursorColumn - 1) * cellWidth;
    std::fill_n(first, cellWidth, static_cast<std::uint8_t>(copy.foreground & 15));
}

} // namespace quillabee::host
