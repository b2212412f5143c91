#include <png.h>

#include <cstdio>
#include <memory>

#include "draw/icon.h"
#include "host/headless/dump_writer.h"

namespace quillabee::draw {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// libpng reports errors by longjmp, so this function holds nothing that needs destroying
// between setjmp and the calls that may jump.
bool encodeRgba(std::FILE* file, const RgbaImage& image, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

void writeRgbaPng(const std::filesystem::path& path, const RgbaImage& image) {
    // libpng wants writable row pointers; it only reads through them.
    std::vector<std::uint8_t> pixels = image.rgba;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    pixels.resize(rowBytes * static_cast<std::size_t>(image.height), 0);
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = pixels.data() + y * rowBytes;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        throw host::FileError("cannot write " + path.string());
    }
    bool encoded = encodeRgba(file.get(), image, rows.data());
    if (!encoded || std::fclose(file.release()) != 0) {
        throw host::FileError("cannot write " + path.string());
    }
}

} // namespace quillabee::draw
