#pragma once

#include <string_view>

#include "game/game_state.h"
#include "services/services.h"

namespace quillabee {

// A name is taken when it begins with a letter, accented ones of the code page included.
bool isAcceptedName(std::string_view name);

// Asks for the player's name until one is accepted; a refused name rings the bell.
void enterPlayerName(Services& services, GameState& state);

} // namespace quillabee
