#pragma once

#include <cstdint>
#include <string>

#include "services/display.h"

namespace quillabee::testing {

// The byte in one cell of the text layer (rows and columns from 1), a blank off the layer.
inline std::uint8_t textCell(const Display& display, int row, int column) {
    const std::string bytes = display.textRow(row);
    if (column < 1 || static_cast<std::size_t>(column) > bytes.size()) {
        return ' ';
    }
    return static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(column - 1)]);
}

} // namespace quillabee::testing
