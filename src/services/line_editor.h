#pragma once

#include <cstddef>
#include <cstdint>

#include "services/display.h"
#include "services/keyboard.h"
#include "services/line_input.h"
#include "services/speech.h"
#include "services/tunes.h"
#include "services/types.h"

namespace quillabee {

// Where the cursor goes when Enter ends a line.
enum class LineEnd { NextRow, StayOnRow };

// Edits one line typed at the cursor, echoing each key at once. The line may wrap over
// several rows and scrolls the screen when it runs past the last text row.
class LineEditor {
public:
    static constexpr std::size_t kMaxLength = LineInput::kMaxLength;

    LineEditor(Display& display, Keyboard& keyboard, Tunes& tunes, Speech& speech)
        : display_(display), keyboard_(keyboard), tunes_(tunes), speech_(speech) {}

    // Takes keys until Enter and returns the line. Ctrl+C throws ProgramBreak.
    Text edit(LineEnd end);

private:
    struct Cell {
        int row;
        int column;
    };

    // Applies one key; true when it ends the line.
    bool apply(Key key);
    void applyScanCode(std::uint8_t scanCode);
    void type(std::uint8_t byte);
    void eraseAt(std::size_t index);
    void eraseAll();
    void finish(LineEnd end);

    Cell cellOf(std::size_t index) const;
    void keepOnScreen();
    // Redraws the line from `index` on and blanks the cells up to `oldSize` that it no longer covers.
    void redrawFrom(std::size_t index, std::size_t oldSize);
    void placeCursor();

    Display& display_;
    Keyboard& keyboard_;
    Tunes& tunes_;
    Speech& speech_;
    Text line_;
    std::size_t cursor_ = 0;
    bool insertMode_ = false;
    int anchorRow_ = 1;
    int anchorColumn_ = 1;
};

} // namespace quillabee
