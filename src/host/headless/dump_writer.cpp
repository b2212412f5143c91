#include "host/headless/dump_writer.h"

#include <cstdio>
#include <fstream>

namespace quillabee::host {

void writePng(const std::filesystem::path& path, const Frame& frame) {
    PngPicture picture{.width = frame.width,
                       .height = frame.height,
                       .bytes = {frame.pixels.begin(), frame.pixels.end()},
                       .palette = {frame.palette.begin(), frame.palette.end()}};
    writePngFile(path, picture);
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
