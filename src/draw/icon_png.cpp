/*
 * Writes an RgbaImage as a PNG through an AtomicFile, which is committed only after the encoder
 * returns, so an exception while writing skips the commit.
 */
#include "draw/icon.h"
#include "host/pictures/png_file.h"
#include "platform/atomic_file.h"

namespace quillabee::draw {

void writeRgbaPng(const std::filesystem::path& path, const RgbaImage& image) {
    host::AtomicFile file(path, host::StandardOutput::Offered);
    host::writePngFile(
        file,
        host::PngPicture{
            .width = image.width, .height = image.height, .rgba = true, .bytes = image.rgba, .palette = {}});
    file.commit();
}

} // namespace quillabee::draw
