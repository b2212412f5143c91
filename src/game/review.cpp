#include "game/review.h"

#include "text/spelling_marks.h"

namespace quillabee {

namespace {

// One line of the review: the word, and from the next zone the answer. With the letters marked,
// a missed answer is shown with its gaps and the row below it (the blank before the next line)
// holds the marks, beneath the answer wherever the answer stands, also on a row of its own.
void reviewLine(Display& display, const GameState& state, std::size_t k, bool marked) {
    display.printText(state.words[k], PrintEnding::NextZone);
    if (!marked || state.correct[k] != 0) {
        display.printText(state.answers[k], PrintEnding::Newline);
        display.printText("", PrintEnding::Newline);
        return;
    }
    const MarkedSpelling marks = markSpelling(state.words[k], state.answers[k], state.capitals);
    // printText starts a text too long for the rest of its row on the next row.
    const int rest = display.columns() - display.cursorColumn() + 1;
    const int column = static_cast<int>(marks.typed.size()) > rest ? 1 : display.cursorColumn();
    display.printText(marks.typed, PrintEnding::Newline);
    display.locate(display.cursorRow(), column);
    display.printText(marks.marks, PrintEnding::Newline);
}

} // namespace

void showReview(Services& services, const GameState& state) {
    Display& display = services.display;
    display.setScreenMode(ScreenMode::Mode320);
    display.setTextColor(14, 0);
    display.clearScreen();
    display.printText("Review your words below", PrintEnding::Newline);
    display.printText("", PrintEnding::Newline);
    for (std::size_t k = 0; k < state.words.size(); ++k) {
        reviewLine(display, state, k, state.lookCoverWrite);
    }
    display.printText("Press Any Key To Continue", PrintEnding::Newline);
    services.keyboard.waitAnyKey();
}

} // namespace quillabee
