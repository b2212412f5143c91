#pragma once

#include <filesystem>

#include "host/pictures/png_file.h"
#include "services/host.h"

namespace quillabee::host {

// A frame's attributes as an 8-bit indexed PNG whose palette is the frame's 16 colours: the
// picture half of the headless host's dumps and of the display-list player. Throws FileError.
void writePng(const std::filesystem::path& path, const Frame& frame);
void writePng(AtomicFile& file, const Frame& frame);

} // namespace quillabee::host
