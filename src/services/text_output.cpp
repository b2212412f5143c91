/*
 * Prints text in character cells at the cursor and moves the cursor on. printText decides whether
 * to start a new row, printRun draws the bytes one by one through putGlyph, and the chosen ending
 * then places the cursor. Rows and columns count from 1, and the column may rest one past the last
 * after a full row.
 */
#include <algorithm>
#include <string>

#include "services/display.h"
#include "services/font.h"

namespace quillabee {

namespace {

constexpr int kZoneWidth = 14;
constexpr int kFirstZone = 15;

} // namespace

void Display::locate(int row) {
    locate(row, cursorColumn_);
}

void Display::locate(int row, int column) {
    // Positions outside the text area are moved to its nearest edge, not refused.
    setCursor(std::clamp(row, 1, kScrollRows), std::clamp(column, 1, geometry_.columns));
}

void Display::printText(std::string_view text, PrintEnding ending) {
    const auto length = static_cast<long>(text.size());
    const long restOfLine = geometry_.columns - cursorColumn_ + 1;
    // Text that does not fit the rest of the row starts on a new one: with 80 columns and the
    // cursor at 75, six characters stay and seven move down. From column 1 a new row would gain
    // nothing, so long text just wraps.
    if (length > restOfLine && cursorColumn_ != 1) {
        newline();
    }
    printRun(text);

    switch (ending) {
    case PrintEnding::Newline:
        newline();
        break;
    case PrintEnding::Stay:
        break;
    case PrintEnding::NextZone: {
        // The zones start at columns 15, 29, 43, ...; a zone must have room for all its columns.
        int zone = kFirstZone;
        while (zone <= cursorColumn_) {
            zone += kZoneWidth;
        }
        // With 80 columns, a cursor at 60 finds the zone at 71, which would end at 84, so printing
        // goes on in the next row.
        if (zone + kZoneWidth - 1 > geometry_.columns) {
            newline();
        } else {
            setCursor(cursorRow_, zone);
        }
        break;
    }
    }
    charge(length * 8L * geometry_.cellHeight);
}

void Display::printNumber(int number) {
    // Widened so that the lowest int can be negated without overflow. 5 prints as " 5 " and -5 as
    // "-5 ".
    const long long value = number;
    std::string text = value < 0 ? "-" : " ";
    text += std::to_string(value < 0 ? -value : value);
    text += ' ';
    printText(text, PrintEnding::Stay);
}

void Display::newline() {
    // On the last scrolling row the text moves up and the cursor row stays.
    if (cursorRow_ >= kScrollRows) {
        scrollUp();
        setCursor(kScrollRows, 1);
    } else {
        setCursor(cursorRow_ + 1, 1);
    }
}

void Display::putGlyph(int row, int column, std::uint8_t byte) {
    const int cellHeight = geometry_.cellHeight;
    const std::span<const std::uint8_t> glyph = glyphOf(byte, cellHeight);
    const auto ink = static_cast<std::uint8_t>(foreground_);
    const int left = (column - 1) * 8;
    const int top = (row - 1) * cellHeight;
    for (int y = 0; y < cellHeight; ++y) {
        const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
        std::uint8_t* out = this->row(top + y) + left;
        for (int x = 0; x < 8; ++x) {
            // The highest bit is the leftmost pixel; clear bits write 0, so the old character is
            // erased.
            out[x] = (bits & (0x80 >> x)) ? ink : std::uint8_t{0};
        }
    }
    // The byte is stored row by row as well, keeping the text in step with the pixels.
    text_[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(geometry_.columns) +
          static_cast<std::size_t>(column - 1)] = byte;
    markChanged();
}

// Prints the bytes from the cursor on, wrapping to the next line (and scrolling) before a
// byte that finds the cursor past the last column.
void Display::printRun(std::string_view text) {
    for (char c : text) {
        if (cursorColumn_ > geometry_.columns) {
            newline();
        }
        putGlyph(cursorRow_, cursorColumn_, static_cast<std::uint8_t>(c));
        // May leave the cursor past the last column. The wrap waits for another byte, so a full
        // row followed by a newline leaves no empty row.
        setCursor(cursorRow_, cursorColumn_ + 1);
    }
}

} // namespace quillabee
