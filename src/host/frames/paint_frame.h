#pragma once

#include <array>
#include <cstdint>

#include "host/frames/frame_copy.h"

namespace quillabee::host {

// Paints the copy's pixels at their own size, one image pixel per frame pixel. `colours` are the
// 16 attributes' colours in the image's pixel format; `image` holds width x height pixels.
void paintPicture(const FrameCopy& picture, const std::array<std::uint32_t, 16>& colours,
                  std::uint32_t* image);

} // namespace quillabee::host
