/*
 * Works out the window's size and the picture's place in it, then scales the picture in
 * whole-number arithmetic. drawPicture() takes its rectangle from fitPicture(), looks up the
 * source column of each shown column once, and scales a picture row only when it differs from the
 * row before.
 */
#include "host/sdl/window_scaling.h"

#include <algorithm>
#include <cstring>

namespace quillabee::host {

PixelRect fitPicture(int windowWidth, int windowHeight) {
    PixelRect rect;
    // Compares the shapes without dividing. A 1920x1080 window is wider than 4:3 (5760 > 4320), so
    // the picture is 1440x1080 with bars of 240 at each side.
    if (windowWidth * 3 > windowHeight * 4) {
        rect.height = windowHeight;
        rect.width = windowHeight * 4 / 3;
    } else {
        rect.width = windowWidth;
        rect.height = windowWidth * 3 / 4;
    }
    rect.x = (windowWidth - rect.width) / 2;
    rect.y = (windowHeight - rect.height) / 2;
    return rect;
}

WindowSize windowedSize(int desktopWidth, int desktopHeight) {
    // A 1920x1080 desktop allows 1728 / 320 = 5 across but 972 / 240 = 4 down, giving 1280x960. An
    // unknown desktop, passed as 0x0, ends at scale 2.
    int scale = std::min(desktopWidth * 9 / 10 / 320, desktopHeight * 9 / 10 / 240);
    scale = std::max(scale, 2);
    return {320 * scale, 240 * scale};
}

void drawPicture(const FrameCopy& picture, const std::array<std::uint32_t, 16>& colours, std::uint32_t black,
                 std::uint32_t* image, int pitch, int width, int height) {
    PixelRect rect = fitPicture(width, height);
    // Negative sizes become 0 before the cast, which would turn them into huge counts.
    std::size_t area = static_cast<std::size_t>(std::max(picture.width, 0)) *
                       static_cast<std::size_t>(std::max(picture.height, 0));
    if (area == 0 || picture.pixels.size() < area || rect.width <= 0 || rect.height <= 0) {
        for (int y = 0; y < height; ++y) {
            std::fill_n(image + static_cast<std::ptrdiff_t>(y) * pitch, width, black);
        }
        return;
    }
    // Which picture column each shown column comes from.
    std::vector<int> sourceX(static_cast<std::size_t>(rect.width));
    for (int x = 0; x < rect.width; ++x) {
        // Rounding down keeps the index below picture.width: with 320 columns shown on 640, column
        // 639 comes from 319.
        sourceX[static_cast<std::size_t>(x)] =
            static_cast<int>(static_cast<long>(x) * picture.width / rect.width);
    }
    // No source row is -1, so the first shown row is scaled and sets lastRow before it can be
    // copied.
    int lastSourceY = -1;
    const std::uint32_t* lastRow = nullptr;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* out = image + static_cast<std::ptrdiff_t>(y) * pitch;
        int pictureY = y - rect.y;
        if (pictureY < 0 || pictureY >= rect.height) {
            std::fill_n(out, width, black);
            continue;
        }
        std::fill_n(out, rect.x, black);
        std::fill(out + rect.x + rect.width, out + width, black);
        std::uint32_t* shown = out + rect.x;
        int sourceY = static_cast<int>(static_cast<long>(pictureY) * picture.height / rect.height);
        if (sourceY == lastSourceY) {
            // lastRow points into the image itself and covers the picture's columns alone; this
            // row's bars are already filled.
            std::memcpy(shown, lastRow, sizeof(std::uint32_t) * static_cast<std::size_t>(rect.width));
            continue;
        }
        const std::uint8_t* source =
            picture.pixels.data() + static_cast<std::size_t>(sourceY) * picture.width;
        for (int x = 0; x < rect.width; ++x) {
            // The mask keeps the index within the 16 colours, whatever the byte holds.
            shown[x] = colours[source[sourceX[static_cast<std::size_t>(x)]] & 15];
        }
        lastSourceY = sourceY;
        lastRow = shown;
    }
}

} // namespace quillabee::host
