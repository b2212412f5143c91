#include "text/utf8.h"

#include <cstdint>

namespace quillabee::utf8 {

std::string encode(char32_t character) {
    if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
        character = kReplacement;
    }
    std::string out;
    if (character < 0x80) {
        out.push_back(static_cast<char>(character));
    } else if (character < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (character >> 6)));
        out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    } else if (character < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (character >> 12)));
        out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (character >> 18)));
        out.push_back(static_cast<char>(0x80 | ((character >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    }
    return out;
}

namespace {

bool isContinuation(char byte) {
    return (static_cast<std::uint8_t>(byte) & 0xC0) == 0x80;
}

// How many continuation bytes a lead byte announces; 0 for a byte that leads no sequence.
std::size_t continuationsAfter(std::uint8_t lead) {
    return lead >= 0xC2 && lead <= 0xDF   ? 1
           : lead >= 0xE0 && lead <= 0xEF ? 2
           : lead >= 0xF0 && lead <= 0xF4 ? 3
                                          : 0;
}

// The bytes of a sequence that does not decode: its lead and the continuation bytes after it,
// up to as many as the lead announces, so that decoding goes on at the byte that broke it.
std::size_t brokenLength(std::string_view bytes) {
    const std::size_t extra = continuationsAfter(static_cast<std::uint8_t>(bytes[0]));
    std::size_t length = 1;
    while (length < bytes.size() && length <= extra && isContinuation(bytes[length])) {
        ++length;
    }
    return length;
}

} // namespace

std::optional<Sequence> decodeFront(std::string_view bytes) {
    if (bytes.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    if (lead < 0x80) {
        return Sequence{lead, 1};
    }
    const std::size_t extra = continuationsAfter(lead);
    if (extra == 0 || bytes.size() <= extra) {
        return std::nullopt;
    }
    char32_t value = lead & (0x3F >> extra);
    for (std::size_t i = 1; i <= extra; ++i) {
        if (!isContinuation(bytes[i])) {
            return std::nullopt;
        }
        value = value << 6 | (static_cast<std::uint8_t>(bytes[i]) & 0x3F);
    }
    const char32_t smallest = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    return Sequence{value, extra + 1};
}

std::u32string decode(std::string_view utf8) {
    std::u32string out;
    while (!utf8.empty()) {
        if (std::optional<Sequence> sequence = decodeFront(utf8)) {
            out.push_back(sequence->character);
            utf8.remove_prefix(sequence->length);
        } else {
            // A sequence cut short or broken by a non-continuation byte is one replacement.
            out.push_back(kReplacement);
            utf8.remove_prefix(brokenLength(utf8));
        }
    }
    return out;
}

} // namespace quillabee::utf8
