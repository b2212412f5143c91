#include "services/font.h"

namespace quillabee {

// Made at build time from the console fonts, one table of glyphs per cell height, in byte order.
namespace font_data {
extern const std::uint8_t kGlyphs8x8[256 * 8];
extern const std::uint8_t kGlyphs8x14[256 * 14];
} // namespace font_data

std::span<const std::uint8_t> glyphOf(std::uint8_t byte, int cellHeight) {
    if (cellHeight == 14) {
        return {font_data::kGlyphs8x14 + static_cast<std::size_t>(byte) * 14, 14};
    }
    return {font_data::kGlyphs8x8 + static_cast<std::size_t>(byte) * 8, 8};
}

} // namespace quillabee
