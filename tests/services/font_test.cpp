#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "services/font.h"
#include "text/cp437.h"

namespace quillabee::testing {
namespace {

std::vector<std::uint8_t> rowsOf(std::uint8_t byte, int cellHeight) {
    const auto glyph = glyphOf(byte, cellHeight);
    return {glyph.begin(), glyph.end()};
}

bool isBlank(std::uint8_t byte, int cellHeight) {
    for (std::uint8_t bits : glyphOf(byte, cellHeight)) {
        if (bits != 0) {
            return false;
        }
    }
    return true;
}

// Glyph rows read from the console font files by hand, bit 7 leftmost.
TEST(Font, HoldsTheConsoleFontsGlyphsInCodePageOrder) {
    EXPECT_EQ(rowsOf('A', 8), (std::vector<std::uint8_t>{0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00}));
    EXPECT_EQ(rowsOf('A', 14), (std::vector<std::uint8_t>{0x00, 0x00, 0x38, 0x6C, 0xC6, 0xC6, 0xC6, 0xFE,
                                                          0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00}));
    // é is byte 0x82 in the code page but sits elsewhere in the font: found through Unicode.
    EXPECT_EQ(rowsOf(0x82, 8), (std::vector<std::uint8_t>{0x0C, 0x18, 0x7C, 0xC6, 0xFE, 0xC0, 0x7C, 0x00}));
    EXPECT_EQ(rowsOf(0x82, 14), (std::vector<std::uint8_t>{0x00, 0x0C, 0x18, 0x30, 0x00, 0x7C, 0xC6, 0xFE,
                                                           0xC0, 0xC6, 0x7C, 0x00, 0x00, 0x00}));
}

TEST(Font, BlankAndGlyphlessBytesDrawNothing) {
    for (int cellHeight : {8, 14}) {
        EXPECT_EQ(glyphOf(0, cellHeight).size(), static_cast<std::size_t>(cellHeight));
        EXPECT_TRUE(isBlank(0x00, cellHeight));
        EXPECT_TRUE(isBlank(' ', cellHeight));
        EXPECT_TRUE(isBlank(0xFF, cellHeight)); // the no-break space
        // The console fonts have no Greek small alpha.
        EXPECT_TRUE(isBlank(0xE0, cellHeight));
        EXPECT_FALSE(isBlank('W', cellHeight));
        EXPECT_FALSE(isBlank(0xDB, cellHeight)); // the full block
    }
}

} // namespace
} // namespace quillabee::testing
