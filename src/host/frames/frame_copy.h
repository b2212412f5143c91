#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "services/host.h"

namespace quillabee::host {

// An owning copy of a frame, for whatever looks at a frame after the call that handed it over (a
// frame's own spans end with that call): the picture the desktop window and the browser page
// show, and show again, and what a test looks at afterwards.
struct FrameCopy {
    ScreenMode mode = ScreenMode::Mode320;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::array<std::uint32_t, 16> palette{};
    int rows = 25;
    int columns = 0;
    std::vector<std::uint8_t> text;
    int cursorRow = 1;
    int cursorColumn = 1;
    int foreground = 15;
    bool showCursor = false;

    FrameCopy() = default;
    explicit FrameCopy(const Frame& frame) { assign(frame); }

    void assign(const Frame& frame) {
        mode = frame.mode;
        width = frame.width;
        height = frame.height;
        pixels.assign(frame.pixels.begin(), frame.pixels.end());
        palette = frame.palette;
        rows = frame.rows;
        columns = frame.columns;
        text.assign(frame.text.begin(), frame.text.end());
        cursorRow = frame.cursorRow;
        cursorColumn = frame.cursorColumn;
        foreground = frame.foreground;
        showCursor = frame.showCursor;
    }

    // The attribute at (x, y), and the byte in text cell (row, column), counted from 1.
    std::uint8_t pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    std::uint8_t cell(int row, int column) const {
        return text[static_cast<std::size_t>((row - 1) * columns + column - 1)];
    }
};

// Draws the cursor's underline into the copy's pixels: the bottom line of the cursor's cell, in
// the text's colour, while a line is typed there. This is the one place it is drawn, for the
// hosts that show the picture; a copy kept to be looked at holds the frame's own pixels.
void drawCursorUnderline(FrameCopy& copy);

} // namespace quillabee::host
