#pragma once

#include "game/game_options.h"
#include "services/services.h"

namespace quillabee {

// Plays the whole game, from the credits to the closing screen; returns when the player quits.
void runGame(Services& services, const GameOptions& options = {});

} // namespace quillabee
