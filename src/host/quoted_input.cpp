/*
 * Makes arbitrary bytes printable in a message: valid UTF-8 passes through, while backslashes,
 * control characters and undecodable bytes become backslash escapes.
 */
#include "host/quoted_input.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "services/utf8.h"

namespace quillabee::host {

namespace {

// The length of the valid UTF-8 sequence of two or more bytes at the front, or 0.
std::size_t sequenceLength(std::string_view bytes) {
    const std::optional<utf8::Sequence> sequence = utf8::decodeFront(bytes);
    // C1 controls (U+0080..U+009F) steer some terminals as escape sequences do.
    if (!sequence || sequence->length < 2 || (sequence->character >= 0x80 && sequence->character <= 0x9F)) {
        return 0;
    }
    return sequence->length;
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
        // Tested only while bytes remain, so input of exactly `limit` characters gets no "...".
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
        // A refused byte has length 0 but must still be stepped over, or the loop would never end.
        // The rest of its sequence is then tried byte by byte: U+0085 (C2 85) comes out as
        // \xc2\x85 and counts as two characters.
        i += std::max<std::size_t>(length, 1);
        ++characters;
    }
    return out;
}

} // namespace quillabee::host
