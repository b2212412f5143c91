#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/host.h"

namespace quillabee::host {

// What a screen reader is told of the game, hold by hold: the rows of the text layer that are
// new since the last hold, in reading order, and a few words for the pictures that carry a
// meaning (the mouse's answer, the score, the closing picture). Frame characters and
// underlines are left out, and words printed with a blank between their letters
// ("V E R Y  G O O D") are read as words. A screen shown again as it was says nothing.
class ScreenWords {
public:
    // The words for a hold's frame, in UTF-8 with one line for each row; "" when nothing is new.
    std::string next(const Frame& frame);
    // The same for the text layer's rows as code page bytes, one string a row.
    std::string next(const std::vector<std::string>& rows);

private:
    std::vector<std::string> last_; // the rows of the last hold, as they are read
};

// A row of the text layer as it is read: frame characters blanked, spaced letters joined,
// runs of blanks made one, no blank at either end; "" for a row of underlines alone.
std::string readableRow(std::string_view row);

// What is typed at a prompt: the row from the column where typing began (0-based) up to its
// last character, in UTF-8.
std::string typedLine(const Frame& frame, int row, int column);

} // namespace quillabee::host
