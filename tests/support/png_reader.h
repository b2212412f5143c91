#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace quillabee::testing {

// A PNG as stored: size, format, palette and the raw pixel values.
struct StoredPng {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colorType = -1;
    std::vector<std::uint32_t> palette; // 0xRRGGBB
    std::vector<std::uint8_t> pixels;   // one byte a pixel, row by row (8-bit images)

    std::uint8_t at(int x, int y) const { return pixels.at(static_cast<std::size_t>(y * width + x)); }
};

// Reads the file without any conversion; fails the calling test's ASSERTs by returning an
// image of width 0 when it cannot be read.
StoredPng readStoredPng(const std::filesystem::path& path);

} // namespace quillabee::testing
