#pragma once

#include <string_view>

#include "services/display.h"
#include "services/keyboard.h"
#include "services/speech.h"
#include "services/tunes.h"
#include "services/types.h"

namespace quillabee {

// Prompted input of a line, echoed at the cursor.
// A line as readLine keeps it when it is not quoted: without its leading blanks and tabs and
// its trailing spaces.
std::string_view trimmedLine(std::string_view line);

class LineInput {
public:
    static constexpr std::size_t kMaxLength = 255;

    LineInput(Display& display, Keyboard& keyboard, Tunes& tunes, Speech& speech)
        : display_(display), keyboard_(keyboard), tunes_(tunes), speech_(speech) {}

    // Prints the prompt and takes a line; ends on column 1 of the next row.
    Text readLine(std::string_view prompt);
    // Prints the prompt and "? ", takes a number; the cursor stays on the row.
    int readInteger(std::string_view prompt);

private:
    Display& display_;
    Keyboard& keyboard_;
    Tunes& tunes_;
    Speech& speech_;
};

} // namespace quillabee
