#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/file_error.h"

namespace quillabee::host {

// A picture as it goes into a PNG file: 8-bit palette indices, or 8-bit red, green, blue and
// alpha, row by row.
struct PngPicture {
    int width = 0;
    int height = 0;
    bool rgba = false;
    std::vector<std::uint8_t> bytes;    // width (or 4 x width) bytes a row
    std::vector<std::uint32_t> palette; // 0xRRGGBB, for palette indices
};

class AtomicFile;

// Throws FileError.
void writePngFile(const std::filesystem::path& path, const PngPicture& picture);
// Encodes the picture into a file still to be committed. Throws FileError.
void writePngFile(AtomicFile& file, const PngPicture& picture);

} // namespace quillabee::host
