#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "services/host.h"

namespace quillabee::host {

// A copy of what a frame shows, kept to be drawn (and drawn again) at any size: its pixels'
// attributes with the cursor's underline already drawn over them, and the palette.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> attributes;
    std::array<std::uint32_t, 16> palette{}; // 0xRRGGBB

    void assign(const Frame& frame);
};

// Paints the picture at its own size, one image pixel per picture pixel. `colours` are the 16 attributes'
// colours in the image's pixel format; `image` holds width x height pixels.
void paintPicture(const Picture& picture, const std::array<std::uint32_t, 16>& colours, std::uint32_t* image);

} // namespace quillabee::host
