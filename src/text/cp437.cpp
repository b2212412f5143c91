/*
 * Translates between code page 437 bytes and Unicode through one table of 256 characters built at
 * compile time. toUnicode indexes the table directly, and fromUnicode searches its upper half
 * backwards from character to byte. The two are not full inverses: the graphic characters shown by
 * bytes below 0x20 and by 0x7F can be displayed but not typed. toUtf8 sends each byte through
 * toUnicode and the UTF-8 encoder, while isLetter works on byte ranges without the table.
 */
#include "text/cp437.h"

#include <array>

#include "text/utf8.h"

namespace quillabee::cp437 {

namespace {

// What each byte shows: 0x00 a blank, 0x01-0x1F and 0x7F graphic characters, 0x20-0x7E
// ASCII, 0x80-0xFF accented letters, symbols, box drawing and Greek.
constexpr std::array<char32_t, 256> kCharacters = [] {
    // The four steps below fill every slot once: 32 low, 95 ASCII, one for 0x7F and 128 high make
    // 256.
    std::array<char32_t, 256> table{};
    constexpr char32_t low[32] = {
        0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
        0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
        0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    };
    // Position is meaning here: entry i belongs to byte 0x80 + i, so an entry added or dropped
    // shifts all after it.
    constexpr char32_t high[128] = {
        // 0x80
        0x00C7,
        0x00FC,
        0x00E9,
        0x00E2,
        0x00E4,
        0x00E0,
        0x00E5,
        0x00E7,
        0x00EA,
        0x00EB,
        0x00E8,
        0x00EF,
        0x00EE,
        0x00EC,
        0x00C4,
        0x00C5,
        // 0x90
        0x00C9,
        0x00E6,
        0x00C6,
        0x00F4,
        0x00F6,
        0x00F2,
        0x00FB,
        0x00F9,
        0x00FF,
        0x00D6,
        0x00DC,
        0x00A2,
        0x00A3,
        0x00A5,
        0x20A7,
        0x0192,
        // 0xA0
        0x00E1,
        0x00ED,
        0x00F3,
        0x00FA,
        0x00F1,
        0x00D1,
        0x00AA,
        0x00BA,
        0x00BF,
        0x2310,
        0x00AC,
        0x00BD,
        0x00BC,
        0x00A1,
        0x00AB,
        0x00BB,
        // 0xB0
        0x2591,
        0x2592,
        0x2593,
        0x2502,
        0x2524,
        0x2561,
        0x2562,
        0x2556,
        0x2555,
        0x2563,
        0x2551,
        0x2557,
        0x255D,
        0x255C,
        0x255B,
        0x2510,
        // 0xC0
        0x2514,
        0x2534,
        0x252C,
        0x251C,
        0x2500,
        0x253C,
        0x255E,
        0x255F,
        0x255A,
        0x2554,
        0x2569,
        0x2566,
        0x2560,
        0x2550,
        0x256C,
        0x2567,
        // 0xD0
        0x2568,
        0x2564,
        0x2565,
        0x2559,
        0x2558,
        0x2552,
        0x2553,
        0x256B,
        0x256A,
        0x2518,
        0x250C,
        0x2588,
        0x2584,
        0x258C,
        0x2590,
        0x2580,
        // 0xE0
        0x03B1,
        0x00DF,
        0x0393,
        0x03C0,
        0x03A3,
        0x03C3,
        0x00B5,
        0x03C4,
        0x03A6,
        0x0398,
        0x03A9,
        0x03B4,
        0x221E,
        0x03C6,
        0x03B5,
        0x2229,
        // 0xF0
        0x2261,
        0x00B1,
        0x2265,
        0x2264,
        0x2320,
        0x2321,
        0x00F7,
        0x2248,
        0x00B0,
        0x2219,
        0x00B7,
        0x221A,
        0x207F,
        0x00B2,
        0x25A0,
        0x00A0,
    };
    for (int i = 0; i < 32; ++i) {
        table[static_cast<std::size_t>(i)] = low[i];
    }
    for (int i = 0x20; i < 0x7F; ++i) {
        table[static_cast<std::size_t>(i)] = static_cast<char32_t>(i);
    }
    // The ASCII loop stops at 0x7E, so this slot is filled by hand.
    table[0x7F] = 0x2302;
    for (int i = 0; i < 128; ++i) {
        table[0x80 + static_cast<std::size_t>(i)] = high[i];
    }
    return table;
}();

} // namespace

// A byte cannot exceed 255, so the index needs no range check.
char32_t toUnicode(std::uint8_t byte) {
    return kCharacters[byte];
}

std::optional<std::uint8_t> fromUnicode(char32_t character) {
    if (character >= 0x20 && character < 0x7F) {
        return static_cast<std::uint8_t>(character);
    }
    // What is left below 0x80 is the control characters and 0x7F.
    if (character < 0x80) {
        return std::nullopt;
    }
    // An int counter, since a std::uint8_t would wrap from 0xFF to 0 and never end the loop.
    // Starting at 0x80 leaves out the low graphics: U+00E9 is found at 0x82, but U+2665, shown by
    // byte 0x03, gives none.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        if (kCharacters[static_cast<std::size_t>(byte)] == character) {
            return static_cast<std::uint8_t>(byte);
        }
    }
    return std::nullopt;
}

// The ranges step around symbols lying among the letters, such as 0x9B to 0x9E and 0xEC (U+221E).
bool isLetter(std::uint8_t byte) {
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) {
        return true;
    }
    // Ç..Ü, ƒ, á..º, α..δ, φ, ε, and ⁿ (a modifier letter).
    return (byte >= 0x80 && byte <= 0x9A) || byte == 0x9F || (byte >= 0xA0 && byte <= 0xA7) ||
           (byte >= 0xE0 && byte <= 0xEB) || byte == 0xED || byte == 0xEE || byte == 0xFC;
}

// The reserve is only a lower bound, as a byte can become up to three: 0x82 shows U+00E9 and is
// written as C3 A9.
std::string toUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        out += utf8::encode(toUnicode(static_cast<std::uint8_t>(c)));
    }
    return out;
}

} // namespace quillabee::cp437
