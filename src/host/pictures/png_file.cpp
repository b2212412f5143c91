#include "host/pictures/png_file.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>

#include "platform/atomic_file.h"

namespace quillabee::host {

namespace {

// libpng's own handlers print "libpng error: ..." to standard error; the caller's message
// says what failed, so these only end the encoding.
[[noreturn]] void failQuietly(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void ignoreWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp, so this function holds nothing that needs destroying
// between setjmp and the calls that may jump.
bool encodePng(std::FILE* file, const PngPicture& picture, const png_color* palette, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failQuietly, ignoreWarning);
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
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 8, picture.rgba ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!picture.rgba) {
        png_set_PLTE(png, info, palette, static_cast<int>(picture.palette.size()));
        // Frames are written at every hold of a dumped run; their flat areas of a few colours
        // pack almost as small at zlib's quickest level, unfiltered, in a fraction of the time.
        png_set_compression_level(png, 1);
        png_set_compression_strategy(png, Z_RLE);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    }
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

void writePngFile(const std::filesystem::path& path, const PngPicture& picture) {
    AtomicFile file(path);
    writePngFile(file, picture);
    file.commit();
}

void writePngFile(AtomicFile& file, const PngPicture& picture) {
    std::vector<png_color> palette;
    for (std::uint32_t rgb : picture.palette) {
        palette.push_back(png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                                    static_cast<png_byte>(rgb)});
    }
    // libpng wants writable row pointers; it only reads through them.
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * (picture.rgba ? 4 : 1);
    std::vector<std::uint8_t> bytes = picture.bytes;
    bytes.resize(rowBytes * static_cast<std::size_t>(picture.height), 0);
    std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = bytes.data() + y * rowBytes;
    }
    if (file.stream() == nullptr || !encodePng(file.stream(), picture, palette.data(), rows.data())) {
        throw FileError("cannot write " + file.path().string());
    }
}

} // namespace quillabee::host
