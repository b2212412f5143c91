/*
 * Draws the two menus and turns the typed number into the mode and word delay of the next test.
 * Both share askChoice, which stores whatever number was typed in the game state; the range is
 * checked only afterwards, so a refused number stays there until the next pass overwrites it. The
 * menus differ in what 0 does: the first returns with it, the end menu quits on it.
 */
#include "game/menus.h"

#include <span>
#include <string_view>

#include "screens/display_list.h"

namespace quillabee {

namespace {

constexpr steps::Step kBorder[] = {
    steps::drawLine(10, 10, 300, 10, 4),
    steps::drawLine(300, 10, 300, 180, 4),
    steps::drawLine(300, 180, 10, 180, 4),
    steps::drawLine(10, 180, 10, 10, 4),
};

struct MenuLine {
    int row;
    std::string_view text;
};

constexpr MenuLine kFirstMenu[] = {{5, " (1). FINAL TEST"}, {10, " (2). PRACTICE TEST"}};
constexpr MenuLine kEndMenu[] = {{5, " (0). Quit"}, {10, " (1). FINAL TEST"}, {15, " (2). PRACTICE TEST"}};

bool inRange(TestMode choice) {
    return choice >= TestMode::None && choice <= TestMode::Practice;
}

// Draws the menu and reads the typed number into testMode.
void askChoice(Services& services, GameState& state, std::span<const MenuLine> lines) {
    Display& display = services.display;
    display.clearScreen();
    steps::play(display, kBorder);
    for (const MenuLine& line : lines) {
        display.locate(line.row, 5);
        display.printText(line.text, PrintEnding::Newline);
    }
    display.locate(20, 7);
    // The enum has int beneath it, so it can hold any typed integer, say 7, until inRange refuses
    // it.
    state.testMode = static_cast<TestMode>(services.lineInput.readInteger(""));
}

} // namespace

void runFirstMenu(Services& services, GameState& state) {
    do {
        askChoice(services, state, kFirstMenu);
        // The delay is settled before the range is checked, on every pass.
        state.showSeconds = showSecondsFor(state.testMode);
    } while (!inRange(state.testMode));
}

EndChoice runEndMenu(Services& services, GameState& state) {
    for (;;) {
        askChoice(services, state, kEndMenu);
        services.display.setTextColor(14, 0);
        state.showSeconds = showSecondsFor(state.testMode);
        if (state.testMode == TestMode::None) {
            return EndChoice::Quit;
        }
        // 0 has already returned, so only 1 and 2 pass here.
        if (inRange(state.testMode)) {
            return EndChoice::NextTest;
        }
    }
}

} // namespace quillabee
