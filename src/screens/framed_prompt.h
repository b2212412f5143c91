#pragma once

#include <string_view>

#include "services/services.h"

namespace quillabee {

// The boxed screen on which every word is typed: a band of `fillColour` between two frames.
void showFramedPrompt(Services& services, int fillColour);
// `text` with the leading blanks that centre it on 40 columns.
Text centred(std::string_view text);
// Prints `text` centred on `row` (the column stays as it is) and ends the line.
void centredLine(Display& display, int row, std::string_view text);

} // namespace quillabee
