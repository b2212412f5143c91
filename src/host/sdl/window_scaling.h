#pragma once

#include <array>
#include <cstdint>

#include "host/frames/frame_copy.h"

namespace quillabee::host {

// How the desktop window shows a picture: the window's size, the 4:3 rectangle inside it and
// the scaling to nearest pixels. Plain arithmetic on memory, with no SDL in it.

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

struct WindowSize {
    int width = 0;
    int height = 0;

    bool operator==(const WindowSize&) const = default;
};

// Every mode is shown at 4:3, whatever its pixel count: the largest such rectangle that fits
// the window, centred, with black bars beside or above it.
PixelRect fitPicture(int windowWidth, int windowHeight);

// The window's size when not full screen: 4:3 at a whole multiple of 320x240 that fits in
// nine tenths of the desktop, and never below 640x480.
WindowSize windowedSize(int desktopWidth, int desktopHeight);

// Draws the copy's pixels scaled to nearest pixels into a 32-bit image of width x height (rows
// `pitch` pixels apart), letterboxed in `black`; a copy without its whole picture shows black. `colours` are
// the 16 attributes' colours in the image's pixel format.
void drawPicture(const FrameCopy& picture, const std::array<std::uint32_t, 16>& colours, std::uint32_t black,
                 std::uint32_t* image, int pitch, int width, int height);

} // namespace quillabee::host
