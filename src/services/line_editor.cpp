/*
 * Lets the user type and edit one line on the screen and returns it on Enter. edit() waits for
 * keys and passes each to apply(), which changes the line, redraws the cells affected and puts the
 * cursor back in place. Cells are worked out from an anchor, the cursor's position when editing
 * began, so a line can wrap over several rows, and the anchor has to move up whenever the screen
 * scrolls.
 */
#include "services/line_editor.h"

#include <algorithm>

namespace quillabee {

namespace {

// The cursor is shown only while a line is being typed, however the editing ends.
class VisibleCursor {
public:
    explicit VisibleCursor(Display& display) : display_(display) { display_.setCursorVisible(true); }
    ~VisibleCursor() { display_.setCursorVisible(false); }
    VisibleCursor(const VisibleCursor&) = delete;
    VisibleCursor& operator=(const VisibleCursor&) = delete;

private:
    Display& display_;
};

// A tab is kept in the line but shown as a blank.
std::uint8_t shownByte(char c) {
    auto byte = static_cast<std::uint8_t>(c);
    return byte == ascii::kTab ? std::uint8_t{' '} : byte;
}

} // namespace

Text LineEditor::edit(LineEnd end) {
    VisibleCursor visible(display_);
    line_.clear();
    cursor_ = 0;
    // Each line starts in overwrite mode, whatever mode the previous one ended in.
    insertMode_ = false;
    anchorRow_ = display_.cursorRow();
    anchorColumn_ = display_.cursorColumn();
    {
        Display::UnpacedScope unpaced(display_);
        // The cursor may start on row 25 or just past the last column, so room is made before any
        // key arrives.
        keepOnScreen();
        placeCursor();
    }
    for (;;) {
        Key key = keyboard_.nextKey();
        // Created after the wait for the key, so only the echo goes unpaced and the old pace
        // returns before the next wait.
        Display::UnpacedScope unpaced(display_);
        if (apply(key)) {
            finish(end);
            return line_;
        }
    }
}

bool LineEditor::apply(Key key) {
    switch (key.character) {
    case 0:
        applyScanCode(key.scanCode);
        break;
    case ascii::kCtrlC:
        // Leaves edit() without a line; the destructors still hide the cursor and restore the
        // pace.
        throw ProgramBreak();
    case ascii::kEnter:
        return true;
    case ascii::kBackspace:
        if (cursor_ > 0) {
            --cursor_;
            eraseAt(cursor_);
        }
        break;
    case ascii::kEscape:
        eraseAll();
        break;
    default:
        if (key.character == ascii::kTab || key.character >= 0x20) {
            type(key.character);
        }
        // Other control characters are ignored.
        break;
    }
    placeCursor();
    return false;
}

void LineEditor::applyScanCode(std::uint8_t scanCode) {
    switch (scanCode) {
    case scan::kLeft:
        cursor_ = cursor_ > 0 ? cursor_ - 1 : 0;
        break;
    case scan::kRight:
        cursor_ = std::min(cursor_ + 1, line_.size());
        break;
    case scan::kHome:
        cursor_ = 0;
        break;
    case scan::kEnd:
        cursor_ = line_.size();
        break;
    case scan::kInsert:
        insertMode_ = !insertMode_;
        break;
    case scan::kDelete:
        if (cursor_ < line_.size()) {
            eraseAt(cursor_);
        }
        break;
    case scan::kUp:
    case scan::kDown:
        tunes_.ringBell();
        break;
    case scan::kF5:
        speech_.repeat();
        break;
    default:
        break;
    }
}

void LineEditor::type(std::uint8_t byte) {
    const char c = static_cast<char>(byte);
    // Overwriting keeps the length, so it works even in a full line; at the end of the line a
    // character is added in either mode.
    if (!insertMode_ && cursor_ < line_.size()) {
        line_[cursor_] = c;
        redrawFrom(cursor_, line_.size());
        ++cursor_;
        return;
    }
    if (line_.size() >= kMaxLength) {
        tunes_.ringBell();
        return;
    }
    const std::size_t oldSize = line_.size();
    line_.insert(cursor_, 1, c);
    // Scrolling comes before redrawing because it moves the anchor from which the cells are
    // computed.
    keepOnScreen();
    redrawFrom(cursor_, oldSize);
    ++cursor_;
}

void LineEditor::eraseAt(std::size_t index) {
    const std::size_t oldSize = line_.size();
    line_.erase(index, 1);
    redrawFrom(index, oldSize);
}

void LineEditor::eraseAll() {
    const std::size_t oldSize = line_.size();
    line_.clear();
    cursor_ = 0;
    redrawFrom(0, oldSize);
}

void LineEditor::finish(LineEnd end) {
    if (end == LineEnd::StayOnRow) {
        // Just past the last character, on its row even when that was the last column.
        const Cell after = line_.empty() ? cellOf(0) : cellOf(line_.size() - 1);
        display_.setCursor(after.row, line_.empty() ? after.column : after.column + 1);
        return;
    }
    // Counts from the last character, not the cursor, which may be in the middle of a wrapped
    // line.
    int row = cellOf(line_.empty() ? 0 : line_.size() - 1).row + 1;
    if (row > Display::kScrollRows) {
        display_.scrollUp();
        row = Display::kScrollRows;
    }
    display_.setCursor(row, 1);
}

LineEditor::Cell LineEditor::cellOf(std::size_t index) const {
    const int columns = display_.columns();
    // With 40 columns and the anchor in column 39, index 3 gives offset 41: one row down, column
    // 2.
    const int offset = anchorColumn_ - 1 + static_cast<int>(index);
    return Cell{anchorRow_ + offset / columns, offset % columns + 1};
}

// Scrolls until the cell after the line's last character lies on a text row.
void LineEditor::keepOnScreen() {
    while (cellOf(line_.size()).row > Display::kScrollRows) {
        display_.scrollUp();
        // The text already drawn has moved up a row, so the anchor follows it.
        --anchorRow_;
    }
}

void LineEditor::redrawFrom(std::size_t index, std::size_t oldSize) {
    // Covers the longer of the old and new lines, so leftover cells are blanked: deleting index 2
    // of 5 characters redraws 2 and 3 and clears 4.
    const std::size_t last = std::max(line_.size(), oldSize);
    for (std::size_t i = index; i < last; ++i) {
        const Cell cell = cellOf(i);
        display_.writeCell(cell.row, cell.column, i < line_.size() ? shownByte(line_[i]) : std::uint8_t{' '});
    }
}

void LineEditor::placeCursor() {
    const Cell cell = cellOf(cursor_);
    display_.setCursor(cell.row, cell.column);
}

} // namespace quillabee
