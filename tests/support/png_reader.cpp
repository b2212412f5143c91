/*
 * Reads a PNG through libpng with no transformations, so tests see the stored palette and pixel
 * bytes. readStoredPng owns the file handle and decode owns the libpng structures; each releases
 * its own on both success and failure.
 */
#include "support/png_reader.h"

#include <png.h>

#include <cstdio>

namespace quillabee::testing {

namespace {

bool decode(std::FILE* file, StoredPng& image) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // Covers a failure of either creation call, since info stays null when png is null.
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // libpng reports errors by jumping back here, so a damaged file ends in this branch.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    image.bitDepth = png_get_bit_depth(png, info);
    image.colorType = png_get_color_type(png, info);
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colours, &count) != 0) {
        for (int i = 0; i < count; ++i) {
            // Red 0x12, green 0x34 and blue 0x56 become 0x123456.
            image.palette.push_back(static_cast<std::uint32_t>(colours[i].red) << 16 |
                                    static_cast<std::uint32_t>(colours[i].green) << 8 | colours[i].blue);
        }
    }
    png_bytepp rows = png_get_rows(png, info);
    std::size_t rowBytes = png_get_rowbytes(png, info);
    for (int y = 0; y < image.height; ++y) {
        // The rows belong to libpng and go with the destroy call below, so they are copied first.
        image.pixels.insert(image.pixels.end(), rows[y], rows[y] + rowBytes);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

StoredPng readStoredPng(const std::filesystem::path& path) {
    StoredPng image;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return image;
    }
    if (!decode(file, image)) {
        // Drops anything filled in before the failure, so the width is 0 again.
        image = StoredPng{};
    }
    std::fclose(file);
    return image;
}

} // namespace quillabee::testing
