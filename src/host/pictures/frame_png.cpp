/*
 * Both overloads copy the frame's pixels and palette into a PngPicture with rgba left false, so
 * the pixel bytes are written as palette indices.
 */
#include "host/pictures/frame_png.h"

namespace quillabee::host {

namespace {

PngPicture pictureOf(const Frame& frame) {
    return PngPicture{.width = frame.width,
                      .height = frame.height,
                      .bytes = {frame.pixels.begin(), frame.pixels.end()},
                      .palette = {frame.palette.begin(), frame.palette.end()}};
}

} // namespace

void writePng(const std::filesystem::path& path, const Frame& frame) {
    writePngFile(path, pictureOf(frame));
}

// Leaves `file` uncommitted; the path overload's writePngFile commits its own.
void writePng(AtomicFile& file, const Frame& frame) {
    writePngFile(file, pictureOf(frame));
}

} // namespace quillabee::host
