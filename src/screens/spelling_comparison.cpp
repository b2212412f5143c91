#include "screens/spelling_comparison.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "screens/display_list.h"
#include "screens/framed_prompt.h"
#include "text/spelling_marks.h"

namespace quillabee {

namespace {

using namespace steps;

// A part of the comparison is three rows: the word, the answer and the marks, a blank row
// between parts. Its letters stand in every second column, as the banners' letters do.
constexpr int kLettersInPart = 15;
constexpr int kMostParts = 3; // 45 columns; what a longer answer adds is not shown
constexpr int kFirstRow = 7;
constexpr int kRowsOfPart = 4;
constexpr int kLabelColumn = 3;
constexpr int kFirstLetterColumn = 10;

constexpr int kLabelColour = 14;
constexpr int kWordColour = 15;
constexpr int kTypedColour = 14;
constexpr int kMarkColour = 12;
// The band of the test's prompt.
constexpr int kBandColour = 4;

// The test prompt's two frames and band, as high as the parts need: slots 0 and 1 the inner
// frame's top and bottom, 2 and 3 the outer frame's.
constexpr Number kInnerTop = slot(0);
constexpr Number kInnerBottom = slot(1);
constexpr Number kOuterTop = slot(2);
constexpr Number kOuterBottom = slot(3);
constexpr Number kBandRow = slot(4);

constexpr Step kFrames[] = {
    drawLine(5, kInnerTop, 310, kInnerTop, 9),       drawLine(5, kInnerTop, 5, kInnerBottom, 9),
    drawLine(5, kInnerBottom, 310, kInnerBottom, 9), drawLine(310, kInnerBottom, 310, kInnerTop, 9),
    drawLine(0, kOuterTop, 315, kOuterTop, 9),       drawLine(315, kOuterTop, 315, kOuterBottom, 9),
    drawLine(315, kOuterBottom, 0, kOuterBottom, 9), drawLine(0, kOuterBottom, 0, kOuterTop, 9),
    floodFill(2, kBandRow, kBandColour, 9),
};

constexpr int kCellHeight = 8;

void drawFrames(Display& display, int parts) {
    const int lastRow = kFirstRow + (parts - 1) * kRowsOfPart + 2;
    const double innerTop = (kFirstRow - 1) * kCellHeight - 4;
    const double innerBottom = lastRow * kCellHeight + 3;
    const double numbers[] = {innerTop, innerBottom, innerTop - 5, innerBottom + 5, innerTop - 4};
    play(display, kFrames, {numbers});
}

void printAt(Display& display, int row, int column, char byte, int colour) {
    display.setTextColor(colour, 0);
    display.locate(row, column);
    display.printText(std::string(1, byte), PrintEnding::Stay);
}

} // namespace

void showSpellingComparison(Services& services, const Text& word, const Text& typed, Capitals capitals) {
    Display& display = services.display;
    display.setScreenMode(ScreenMode::Mode320);
    display.setPalette(2, 6);
    display.setTextColor(kWordColour, 0);
    display.clearScreen();
    centredLine(display, 1, "L O O K");
    centredLine(display, 3, "See where the word went wrong");

    const MarkedSpelling marked = markSpelling(word, typed, capitals);
    const int columns = std::min(static_cast<int>(marked.marks.size()), kLettersInPart * kMostParts);
    const int parts = std::max(1, (columns + kLettersInPart - 1) / kLettersInPart);
    drawFrames(display, parts);
    for (int part = 0; part < parts; ++part) {
        const int row = kFirstRow + part * kRowsOfPart;
        display.setTextColor(kLabelColour, 0);
        display.locate(row, kLabelColumn);
        display.printText("Word", PrintEnding::Stay);
        display.locate(row + 1, kLabelColumn);
        display.printText("Typed", PrintEnding::Stay);
        for (int k = part * kLettersInPart; k < std::min(columns, (part + 1) * kLettersInPart); ++k) {
            const auto at = static_cast<std::size_t>(k);
            const int column = kFirstLetterColumn + 2 * (k - part * kLettersInPart);
            const char mark = marked.marks[at];
            const bool differs = mark != ' ';
            printAt(display, row, column, marked.word[at], differs ? kMarkColour : kWordColour);
            printAt(display, row + 1, column, marked.typed[at], differs ? kMarkColour : kTypedColour);
            if (differs) {
                printAt(display, row + 2, column, mark, kMarkColour);
            }
            // A swapped pair reads as one sign beneath both letters: <->.
            if (mark == '<' && k + 1 < (part + 1) * kLettersInPart) {
                printAt(display, row + 2, column + 1, '-', kMarkColour);
            }
        }
    }

    display.setTextColor(kLabelColour, 0);
    centredLine(display, 21, "^ wrong  \xF9 missing  + extra  <-> swap");
    display.locate(23, 1);
    display.printText("Press any key to continue ", PrintEnding::Stay);
    display.printText("", PrintEnding::Newline);
    services.keyboard.waitAnyKey();
}

} // namespace quillabee
