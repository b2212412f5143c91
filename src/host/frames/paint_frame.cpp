/*
 * Turns a picture's attributes into image colours through a table of 16.
 */
#include "host/frames/paint_frame.h"

namespace quillabee::host {

void paintPicture(const FrameCopy& picture, const std::array<std::uint32_t, 16>& colours,
                  std::uint32_t* image) {
    std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    // With fewer pixels than width x height, the rest of the image stays unwritten.
    for (std::size_t i = 0; i < count && i < picture.pixels.size(); ++i) {
        image[i] = colours[picture.pixels[i] & 15];
    }
}

} // namespace quillabee::host
