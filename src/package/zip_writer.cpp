/*
 * Builds a zip archive in memory from names and bytes, stored without compression. zipArchive
 * writes each file's local header and data to one string while it gathers the central directory in
 * a second, then appends the directory and the end record. Sizes and offsets pass through fits32,
 * which throws rather than let a number be cut to 32 bits.
 */
#include "package/zip_writer.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace quillabee::package {

namespace {

// Worked out at compile time: entry n is what eight shifts make of the byte n, lowest bit first.
// For 128, seven shifts leave 1 and the eighth gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1U) : c >> 1U;
        }
        table[n] = c;
    }
    return table;
}();

constexpr std::uint16_t kVersion = 20;                      // 2.0: stored entries and folders
constexpr std::uint16_t kUtf8Names = 0x800;                 // general purpose flag bit 11: names are UTF-8
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1; // 1980-01-01

// Lowest byte first, as zip wants it: kDosDate, 0x0021, is written as 21 00. Higher bits are
// dropped, so callers check the range first.
void put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFFU);
    out += static_cast<char>((value >> 8U) & 0xFFU);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFFU);
    put16(out, value >> 16U);
}

std::uint32_t fits32(std::size_t size) {
    // The largest 32-bit value itself is refused as well, since zip reads it as a sign that the
    // real number is in the 64-bit extension.
    if (size >= std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("a zip archive without its 64-bit extension holds at most 4 GB");
    }
    return static_cast<std::uint32_t>(size);
}

// The part of a local header and a central directory entry that both have.
void putCommon(std::string& out, const ZipEntry& entry, std::uint32_t crc) {
    put16(out, kVersion);
    put16(out, kUtf8Names);
    put16(out, 0); // stored
    put16(out, 0); // time 00:00:00
    put16(out, kDosDate);
    put32(out, crc);
    // Compressed and full size, which are equal for a stored file.
    put32(out, fits32(entry.bytes.size()));
    put32(out, fits32(entry.bytes.size()));
    put16(out, static_cast<std::uint32_t>(entry.name.size()));
    put16(out, 0); // no extra field
}

} // namespace

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFU;
    for (char byte : bytes) {
        c = kCrcTable[(c ^ static_cast<unsigned char>(byte)) & 0xFFU] ^ (c >> 8U);
    }
    return c ^ 0xFFFFFFFFU;
}

std::string zipArchive(const std::vector<ZipEntry>& entries) {
    if (entries.size() > 0xFFFF) {
        throw std::length_error("a zip archive without its 64-bit extension holds at most 65,535 files");
    }
    std::string out;
    std::string directory;
    for (const ZipEntry& entry : entries) {
        if (entry.name.size() > 0xFFFF) {
            throw std::length_error("a name in a zip archive is at most 65,535 bytes");
        }
        const std::uint32_t crc = crc32(entry.bytes);
        // Taken before the header is added, as the directory must point at the header's start. A
        // first file with a 10 byte name and 5 bytes of data takes 30 + 10 + 5, so the second
        // starts at 45.
        const std::uint32_t offset = fits32(out.size());
        put32(out, 0x04034B50U);
        putCommon(out, entry, crc);
        out += entry.name;
        out += entry.bytes;

        put32(directory, 0x02014B50U);
        put16(directory, kVersion); // made by: MS-DOS attributes
        putCommon(directory, entry, crc);
        put16(directory, 0); // no comment
        put16(directory, 0); // disk 0
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory += entry.name;
    }
    const std::uint32_t directoryAt = fits32(out.size());
    out += directory;
    put32(out, 0x06054B50U);
    // This disk's number and the disk where the directory starts; the two counts after them are
    // the files on this disk and in all.
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put32(out, fits32(directory.size()));
    put32(out, directoryAt);
    put16(out, 0); // no comment
    // Called for its exception alone: the finished archive, directory and end record included,
    // must stay within the limit too.
    fits32(out.size());
    return out;
}

} // namespace quillabee::package
