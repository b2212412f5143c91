#pragma once

#include <cstdint>
#include <span>

namespace quillabee {

// The glyph of a code page 437 byte, one byte a row, bit 7 the leftmost pixel.
// cellHeight is 8 or 14; a byte the font has no glyph for is blank.
std::span<const std::uint8_t> glyphOf(std::uint8_t byte, int cellHeight);

} // namespace quillabee
