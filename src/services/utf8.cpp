/*
 * Converts between single characters and UTF-8 bytes, with no state kept between calls. Encoding
 * chooses the length from the character's range; decoding takes it from the lead byte, gathers the
 * continuation bytes and judges the value only once the sequence ends. Input that has no valid
 * form comes out as kReplacement, so bad text shows up in the result and not as an error.
 */
#include "services/utf8.h"

namespace quillabee::utf8 {

std::string encode(char32_t character) {
    if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
        character = kReplacement;
    }
    std::string out;
    if (character < 0x80) {
        out.push_back(static_cast<char>(character));
    } else if (character < 0x800) {
        // U+00E9 becomes 0xC3 0xA9: its upper bits, 3, go into the lead byte and its low six,
        // 0x29, into the second.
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

std::u32string decode(std::string_view utf8) {
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        int extra = 0;
        char32_t value = 0;
        char32_t smallest = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            // Two-byte leads start at 0xC2 because 0xC0 and 0xC1 could only begin overlong forms
            // of ASCII.
            extra = 1;
            value = lead & 0x1F;
            smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            value = lead & 0x0F;
            smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            value = lead & 0x07;
            smallest = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // A sequence cut short or broken by a non-continuation byte is one replacement;
        // decoding goes on at the byte that broke it.
        std::size_t j = i + 1;
        while (j < utf8.size() && j <= i + static_cast<std::size_t>(extra) &&
               (static_cast<std::uint8_t>(utf8[j]) & 0xC0) == 0x80) {
            value = value << 6 | (static_cast<std::uint8_t>(utf8[j]) & 0x3F);
            ++j;
        }
        const bool complete = j == i + 1 + static_cast<std::size_t>(extra);
        // The right number of bytes is not enough: 0xE0 0x80 0x80 is complete but gives 0, below
        // the 0x800 that three bytes must reach, and counts as one replacement.
        const bool valid =
            complete && value >= smallest && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
        out.push_back(valid ? value : kReplacement);
        i = j;
    }
    return out;
}

} // namespace quillabee::utf8
