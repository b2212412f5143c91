#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace quillabee::draw {

// quillabee-draw LIST --png FILE [--txt FILE]: plays the list on a screen that starts as the
// game's does and writes the picture (and the text layer). quillabee-draw --icon FILE
// [--size N]: writes the mascot as a square RGBA icon. Returns 0, 2 for bad arguments or a
// bad list (nothing written), 1 when a file cannot be written.
int runDraw(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& errors);

} // namespace quillabee::draw
