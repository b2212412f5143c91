#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillabee::package {

// One file of a zip archive: its path inside the archive ('/' between folders) and its bytes.
struct ZipEntry {
    std::string name;
    std::string bytes;
};

// The CRC-32 of `bytes` (the polynomial of zip and PNG), written here so that the browser
// build, which has no zlib, makes the same archives as the desktop.
std::uint32_t crc32(std::string_view bytes);

// A zip archive of `entries`, each stored as it is (no compression), dated 1980-01-01 so that
// the same files always make the same archive. Throws std::length_error past the 4 GB and
// 65,535 entries of a zip without its 64-bit extension.
std::string zipArchive(const std::vector<ZipEntry>& entries);

} // namespace quillabee::package
