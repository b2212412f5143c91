#include "host/headless/dump_writer.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>


namespace quillabee::host {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// libpng reports errors by longjmp, so this function holds nothing that needs destroying
// between setjmp and the calls that may jump.
bool encodePng(std::FILE* file, const Frame& frame, const png_color* palette, png_bytep* rows) {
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
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

void writePng(const std::filesystem::path& path, const Frame& frame) {
    std::vector<png_color> palette(16);
    for (std::size_t i = 0; i < 16; ++i) {
        std::uint32_t rgb = frame.palette[i];
        palette[i] = png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                               static_cast<png_byte>(rgb)};
    }
    // libpng wants writable row pointers; it only reads through them.
    std::vector<std::uint8_t> pixels(frame.pixels.begin(), frame.pixels.end());
    pixels.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height), 0);
    std::vector<png_bytep> rows(static_cast<std::size_t>(frame.height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = pixels.data() + y * static_cast<std::size_t>(frame.width);
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        throw FileError("cannot write " + path.string());
    }
    bool encoded = encodePng(file.get(), frame, palette.data(), rows.data());
    if (!encoded || std::fclose(file.release()) != 0) {
        throw FileError("cannot write " + path.string());
    }
}

void writeTextFile(const std::filesystem::path& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) {
        throw FileError("cannot write " + path.string());
    }
}

DumpWriter::DumpWriter(std::filesystem::path directory) : directory_(std::move(directory)) {
    std::error_code error;
    std::filesystem::create_directories(directory_, error);
    if (error || !std::filesystem::is_directory(directory_)) {
        throw FileError("cannot create the dump directory " + directory_.string());
    }
}

void DumpWriter::write(const Frame& frame, std::string_view what, double secondsSinceMidnight) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d", count_ + 1);
    writeTextFile(directory_ / (std::string(name) + ".txt"), dumpText(frame, what, secondsSinceMidnight));
    writePng(directory_ / (std::string(name) + ".png"), frame);
    ++count_;
}

} // namespace quillabee::host
