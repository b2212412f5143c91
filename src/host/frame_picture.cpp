/*
 * Keeps a drawable copy of a frame and turns it into image pixels. Picture::assign copies the
 * attributes and draws the cursor over them, and paintPicture can then be called repeatedly, as it
 * changes only the image.
 */
#include "host/frame_picture.h"

#include <algorithm>

namespace quillabee::host {

void Picture::assign(const Frame& frame) {
    width = frame.width;
    height = frame.height;
    attributes.assign(frame.pixels.begin(), frame.pixels.end());
    // Makes the size match width x height: missing pixels become attribute 0 and surplus ones are
    // cut off.
    attributes.resize(static_cast<std::size_t>(width) * height, 0);
    palette = frame.palette;
    // The cursor's underline: the bottom line of its cell, in the text's colour. It is drawn
    // here, once, for every way the picture is shown.
    if (!frame.showCursor || frame.columns <= 0 || frame.rows <= 0) {
        return;
    }
    bool onScreen = frame.cursorRow >= 1 && frame.cursorRow <= frame.rows && frame.cursorColumn >= 1 &&
                    frame.cursorColumn <= frame.columns;
    if (onScreen) {
        int cellWidth = width / frame.columns;
        int cellHeight = height / frame.rows;
        auto row =
            static_cast<std::size_t>(frame.cursorRow * cellHeight - 1) * static_cast<std::size_t>(width);
        auto first =
            attributes.begin() + static_cast<std::ptrdiff_t>(row) + (frame.cursorColumn - 1) * cellWidth;
        std::fill_n(first, cellWidth, static_cast<std::uint8_t>(frame.foreground & 15));
    }
}

void paintPicture(const Picture& picture, const std::array<std::uint32_t, 16>& colours,
                  std::uint32_t* image) {
    std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    // When the attributes run short, the rest of the image keeps what it held.
    for (std::size_t i = 0; i < count && i < picture.attributes.size(); ++i) {
        // The mask keeps the index within the 16 colours.
        image[i] = colours[picture.attributes[i] & 15];
    }
}

} // namespace quillabee::host
