#include "game/name_entry.h"

#include <cstdint>

#include "screens/segments.h"
#include "services/cp437.h"

namespace quillabee {

namespace {

constexpr int kFrameColour = 9;
constexpr Segment kNameFrame[] = {{5, 80, 310, 80}, {5, 80, 5, 120}, {5, 120, 310, 120}, {310, 120, 310, 80}};

} // namespace

bool isAcceptedName(std::string_view name) {
    return !name.empty() && cp437::isLetter(static_cast<std::uint8_t>(name.front()));
}

void enterPlayerName(Services& services, GameState& state) {
    Display& display = services.display;
    for (;;) {
        display.clearScreen();
        drawSegments(display, kNameFrame, kFrameColour);
        display.locate(13, 3);
        state.playerName = services.lineInput.readLine("What is your Name: ");
        if (isAcceptedName(state.playerName)) {
            return;
        }
        services.tunes.beep();
    }
}

} // namespace quillabee
