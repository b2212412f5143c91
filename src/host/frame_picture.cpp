#include "host/frame_picture.h"

#include <algorithm>

namespace quillabee::host {

void Picture::assign(const Frame& frame) {
    width = frame.width;
    height = frame.height;
    attributes.assign(frame.pixels.begin(), frame.pixels.end());
    attributes.resize(static_cast<std::size_t>(width) * height, 0);
    palette = frame.palette;
    cursorWidth = 0;
    if (frame.showCursor && frame.columns > 0 && frame.rows > 0) {
        int cellWidth = width / frame.columns;
        int cellHeight = height / frame.rows;
        bool onScreen = frame.cursorRow >= 1 && frame.cursorRow <= frame.rows && frame.cursorColumn >= 1 &&
                        frame.cursorColumn <= frame.columns;
        if (onScreen) {
            cursorX = (frame.cursorColumn - 1) * cellWidth;
            cursorY = frame.cursorRow * cellHeight - 1;
            cursorWidth = cellWidth;
            cursorAttribute = frame.foreground & 15;
        }
    }
}

void paintPicture(const Picture& picture, const std::array<std::uint32_t, 16>& colours,
                  std::uint32_t* image) {
    std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    for (std::size_t i = 0; i < count && i < picture.attributes.size(); ++i) {
        image[i] = colours[picture.attributes[i] & 15];
    }
    if (picture.cursorWidth > 0) {
        std::uint32_t* row = image + static_cast<std::ptrdiff_t>(picture.cursorY) * picture.width;
        std::fill_n(row + picture.cursorX, picture.cursorWidth, colours[picture.cursorAttribute & 15]);
    }
}

} // namespace quillabee::host
