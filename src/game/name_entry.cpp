/*
 * Asks for the player's name until one starts with a letter, beeping and redrawing the screen
 * after each refusal.
 */
#include "game/name_entry.h"

#include <cstdint>

#include "screens/framed_prompt.h"
#include "text/cp437.h"

namespace quillabee {

bool isAcceptedName(std::string_view name) {
    // The empty test must come first, since front() needs a character. The cast keeps codes above
    // 127 from turning negative where char is signed.
    return !name.empty() && cp437::isLetter(static_cast<std::uint8_t>(name.front()));
}

void enterPlayerName(Services& services, GameState& state) {
    Display& display = services.display;
    for (;;) {
        display.clearScreen();
        steps::play(display, kInnerFrame);
        display.locate(13, 3);
        state.playerName = services.lineInput.readLine("What is your Name: ");
        if (isAcceptedName(state.playerName)) {
            return;
        }
        services.tunes.beep();
    }
}

} // namespace quillabee
