#include "text/quoted_input.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>

#include "text/utf8.h"

namespace quillabee {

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

// Each character of `bytes` as a message shows it, calling `take` with each in turn until it
// returns false.
template <typename Take> void quoteEach(std::string_view bytes, Take take) {
    std::string one;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        const std::size_t length = byte < 0x80 ? 1 : sequenceLength(bytes.substr(i));
        one.clear();
        if (byte == 0) {
            one = "\\0";
        } else if (byte == '\\') {
            one = "\\\\";
        } else if (byte < 0x20 || byte == 0x7F || length == 0) {
            appendEscape(one, byte);
        } else {
            one.append(bytes.substr(i, length));
        }
        i += std::max<std::size_t>(length, 1);
        if (!take(one)) {
            return;
        }
    }
}

} // namespace

std::string quotedInput(std::string_view bytes, std::size_t limit) {
    std::string out;
    std::size_t characters = 0;
    quoteEach(bytes, [&](const std::string& one) {
        if (characters == limit) {
            out += "...";
            return false;
        }
        out += one;
        ++characters;
        return true;
    });
    return out;
}

std::string quotedName(std::string_view bytes, std::size_t limit) {
    // The last `limit` characters, kept as they come; the front is dropped as they pass it.
    std::deque<std::string> last;
    bool cut = false;
    quoteEach(bytes, [&](const std::string& one) {
        last.push_back(one);
        if (last.size() > limit) {
            last.pop_front();
            cut = true;
        }
        return true;
    });
    std::string out = cut ? "..." : "";
    for (const std::string& one : last) {
        out += one;
    }
    return out;
}

} // namespace quillabee
