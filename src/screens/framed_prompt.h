#pragma once

#include <string_view>

#include "screens/display_list.h"
#include "services/services.h"

namespace quillabee {

// The inner of the prompt's two frames, the only frame of the name prompt.
inline constexpr steps::Step kInnerFrame[] = {
    steps::drawLine(5, 80, 310, 80, 9),    // top
    steps::drawLine(5, 80, 5, 120, 9),     // left
    steps::drawLine(5, 120, 310, 120, 9),  // bottom
    steps::drawLine(310, 120, 310, 80, 9), // right
};

// The boxed screen on which every word is typed: a band of `fillColour` between two frames.
void showFramedPrompt(Services& services, int fillColour);
// `text` with the leading blanks that centre it on 40 columns.
Text centred(std::string_view text);
// Prints `text` centred on `row` (the column stays as it is) and ends the line.
void centredLine(Display& display, int row, std::string_view text);

} // namespace quillabee
