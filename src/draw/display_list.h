#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bounded_input.h"
#include "screens/display_list.h"
#include "services/block.h"
#include "services/display.h"

namespace quillabee::draw {

// A line of a display list that cannot be read or played.
class DisplayListError : public std::runtime_error {
public:
    DisplayListError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// What the steps play on: the screen and the one block a list may hold.
using Canvas = steps::Canvas;

// A line of the list as a step of the form the game's own pictures are written in. The step's
// text stays empty: it is pointed at `text` when it plays, so that a DrawStep moves freely.
struct DrawStep {
    int line = 0;
    steps::Step step;
    Text text;
};

// Reads a display list: one service call a line with its arguments, blanks between them,
// texts in double quotes, # starting a comment. Throws DisplayListError naming the line.
std::vector<DrawStep> parseDisplayList(std::string_view text);

// Reads and plays a list line by line as it comes, so that memory stays that of one line.
// Every fault is found while a line is read: the display clips what falls off the screen, so
// a step that was read is always played.
// Throws DisplayListError naming the line (also for a line over the reader's limit), and
// host::InputError for an input that cannot be read or is over its limit.
void playDisplayList(host::LineReader& lines, Canvas& canvas);

} // namespace quillabee::draw
