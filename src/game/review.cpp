/*
 * Prints the words and answers of the game state side by side and holds them until a key is
 * pressed. Mode and colour are set here, so the list does not depend on what the result screen
 * left.
 */
#include "game/review.h"

namespace quillabee {

void showReview(Services& services, const GameState& state) {
    Display& display = services.display;
    display.setScreenMode(ScreenMode::Mode320);
    display.setTextColor(14, 0);
    display.clearScreen();
    display.printText("Review your words below", PrintEnding::Newline);
    for (std::size_t k = 0; k < state.words.size(); ++k) {
        // A blank line precedes each pair, so ten pairs take twenty rows if nothing wraps.
        display.printText("", PrintEnding::Newline);
        // The answer goes to the next print zone, column 15 on 40 columns.
        display.printText(state.words[k], PrintEnding::NextZone);
        display.printText(state.answers[k], PrintEnding::Newline);
    }
    display.printText("", PrintEnding::Newline);
    display.printText("Press Any Key To Continue", PrintEnding::Newline);
    services.keyboard.waitAnyKey();
}

} // namespace quillabee
