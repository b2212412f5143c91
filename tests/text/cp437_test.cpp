/*
 * Checks the code page 437 conversions in both directions, the letter test and the UTF-8 output.
 * The directions are not mirror images: toUnicode gives a picture even for control bytes, while
 * fromUnicode refuses those pictures. The cases therefore test single bytes, the round trip over
 * the printable range, and the characters that must have no byte.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "text/cp437.h"

namespace quillabee::testing {
namespace {

struct CharacterCase {
    std::uint8_t byte;
    char32_t character;
};

class Cp437Character : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(Cp437Character, ShowsItsUnicodeCharacter) {
    EXPECT_EQ(cp437::toUnicode(GetParam().byte), GetParam().character);
}

// Picks the edges of the ranges and easily confused characters: 0x00 shows as a blank, 0xE1 is the
// German sharp s and not the Greek beta, and 0xE6 is the micro sign U+00B5, not the Greek mu
// U+03BC.
INSTANTIATE_TEST_SUITE_P(Cases, Cp437Character,
                         ::testing::Values(CharacterCase{0x00, U' '}, CharacterCase{0x01, U'\u263A'},
                                           CharacterCase{0x0F, U'\u263C'}, CharacterCase{0x14, U'\u00B6'},
                                           CharacterCase{0x1F, U'\u25BC'}, CharacterCase{'A', U'A'},
                                           CharacterCase{'~', U'~'}, CharacterCase{0x7F, U'\u2302'},
                                           CharacterCase{0x80, U'\u00C7'}, CharacterCase{0x9E, U'\u20A7'},
                                           CharacterCase{0x9F, U'\u0192'}, CharacterCase{0xA8, U'\u00BF'},
                                           CharacterCase{0xB0, U'\u2591'}, CharacterCase{0xC9, U'\u2554'},
                                           CharacterCase{0xDB, U'\u2588'}, CharacterCase{0xE1, U'\u00DF'},
                                           CharacterCase{0xE6, U'\u00B5'}, CharacterCase{0xF9, U'\u2219'},
                                           CharacterCase{0xFA, U'\u00B7'}, CharacterCase{0xFE, U'\u25A0'},
                                           CharacterCase{0xFF, U'\u00A0'}));

TEST(Cp437, EveryPrintableByteRoundTripsThroughUnicode) {
    // The counter is an int because an 8-bit one would wrap from 0xFF to 0 and never end. Bytes
    // below 0x20 are left out as their pictures do not convert back.
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        // 0x7F shows as U+2302, which the next test requires to have no byte.
        if (byte == 0x7F) {
            continue;
        }
        const auto b = static_cast<std::uint8_t>(byte);
        EXPECT_EQ(cp437::fromUnicode(cp437::toUnicode(b)), b) << "byte " << byte;
    }
}

TEST(Cp437, TypedControlCharactersAndForeignCharactersHaveNoByte) {
    // U+263A and U+2302 are what bytes 0x01 and 0x7F show, yet they are refused. U+0080 must not
    // slip through as byte 0x80, which shows U+00C7.
    for (char32_t character : {U'\0', U'\a', U'\r', U'\x1B', U'\x7F', U'\u263A', U'\u2302', U'\u0080',
                               U'\u00A4', U'\u4E00', U'\uFFFD', U'\U0001F600'}) {
        EXPECT_FALSE(cp437::fromUnicode(character).has_value()) << static_cast<std::uint32_t>(character);
    }
}

// Letters beyond ASCII are the bytes whose characters Unicode files under L*; ⁿ is a modifier letter.
TEST(Cp437, LettersAreTheAsciiLettersAndTheCodePagesOwn) {
    const int letters[] = {'A',  'Z',  'a',  'z',  0x80, 0x82, 0x99, 0x9A, 0x9F,
                           0xA4, 0xA6, 0xE0, 0xE1, 0xEB, 0xED, 0xEE, 0xFC}; // Ç é Ö Ü ƒ ñ ª α ß δ φ ε ⁿ
    // Neighbours matter here: 0x9E is a currency sign while 0x9F, among the letters, is ƒ.
    const int others[] = {
        '0',  '9',  ' ',  '-',  '\'', '@',  '[',  '`',  '{',  0x00,
        0x01, 0x9B, 0x9E, 0xA8, 0xB3, 0xEC, 0xEF, 0xF1, 0xFD, 0xFF}; // ¢ ₧ ¿ │ ∞ ∩ ± ² and the no-break space
    for (int byte : letters) {
        EXPECT_TRUE(cp437::isLetter(static_cast<std::uint8_t>(byte))) << byte;
    }
    for (int byte : others) {
        EXPECT_FALSE(cp437::isLetter(static_cast<std::uint8_t>(byte))) << byte;
    }
}

TEST(Utf8, TurnsCodePageBytesIntoTheCharactersTheyShow) {
    // The length 3 is given and the zero byte added apart, so neither depends on where a C string
    // ends. Four bytes become seven: two for é, one for t, three for U+263A and one blank for the
    // zero.
    EXPECT_EQ(cp437::toUtf8(std::string("\x82t\x01", 3) + std::string(1, '\0')), "\xC3\xA9t\xE2\x98\xBA ");
}

} // namespace
} // namespace quillabee::testing
