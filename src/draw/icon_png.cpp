#include "draw/icon.h"
#include "host/png_file.h"

namespace quillabee::draw {

void writeRgbaPng(const std::filesystem::path& path, const RgbaImage& image) {
    host::writePngFile(
        path,
        host::PngPicture{
            .width = image.width, .height = image.height, .rgba = true, .bytes = image.rgba, .palette = {}});
}

} // namespace quillabee::draw
