#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "services/host.h"

namespace quillabee::host {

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

// A copy of what a frame shows, kept to be drawn (and drawn again) at any size.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> attributes;
    std::array<std::uint32_t, 16> palette{}; // 0xRRGGBB
    // The cursor's underline, in picture pixels; its width is 0 when there is none.
    int cursorX = 0;
    int cursorY = 0;
    int cursorWidth = 0;
    int cursorAttribute = 15;

    void assign(const Frame& frame);
};

// Draws the picture scaled to nearest pixels into a 32-bit image of width x height (rows
// `pitch` pixels apart), letterboxed in `black`. `colours` are the 16 attributes' colours in
// the image's pixel format.
void drawPicture(const Picture& picture, const std::array<std::uint32_t, 16>& colours, std::uint32_t black,
                 std::uint32_t* image, int pitch, int width, int height);

} // namespace quillabee::host
