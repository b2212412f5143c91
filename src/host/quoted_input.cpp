#include "host/quoted_input.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace quillabee::host {

namespace {

// The length of the valid UTF-8 sequence of two or more bytes at the front, or 0.
std::size_t sequenceLength(std::string_view bytes) {
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || bytes.size() < length) {
        return 0;
    }
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(bytes[i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        value = value << 6 | (next & 0x3F);
    }
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    // C1 controls (U+0080..U+009F) steer some terminals as escape sequences do.
    const bool valid = value >= smallest && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF) &&
                       !(value >= 0x80 && value <= 0x9F);
    return valid ? length : 0;
}

void appendEscape(std::string& out, std::uint8_t byte) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(byte));
    out += escape;
}

} // namespace

std::string quotedInput(std::string_view bytes, std::size_t limit) {
    std::string out;
    std::size_t characters = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (characters == limit) {
            out += "...";
            break;
        }
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        const std::size_t length = byte < 0x80 ? 1 : sequenceLength(bytes.substr(i));
        if (byte == 0) {
            out += "\\0";
        } else if (byte == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F || length == 0) {
            appendEscape(out, byte);
        } else {
            out.append(bytes.substr(i, length));
        }
        i += std::max<std::size_t>(length, 1);
        ++characters;
    }
    return out;
}

} // namespace quillabee::host
