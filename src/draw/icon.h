#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace quillabee::draw {

// Four bytes a pixel (red, green, blue, alpha), row by row.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

inline constexpr int kDefaultIconSize = 128;

// The figure of `picture` (its pixels that are not fully transparent) as a square icon of
// size x size: the figure's bounding box, its pixels stretched to square ones (each stands
// `pixelAspect` times as tall as it is wide), centred on a transparent square and scaled
// nearest-neighbour. Throws std::invalid_argument when nothing is drawn.
RgbaImage squareIcon(const RgbaImage& picture, double pixelAspect, int size);

// The mascot as the game shows it after a correct answer, on a transparent 320x200 picture.
RgbaImage mascotPicture();

// How tall a 320x200 pixel stands against its width when the picture fills a 4:3 screen.
inline constexpr double kMode320PixelAspect = (3.0 / 200) / (4.0 / 320);

// Writes an 8-bit RGBA PNG ("-": to standard output). Throws host::FileError.
void writeRgbaPng(const std::filesystem::path& path, const RgbaImage& image);

} // namespace quillabee::draw
