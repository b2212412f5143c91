#pragma once

#include "game/game_options.h"
#include "services/services.h"

namespace quillabee {

// The game itself on its services: every screen in order, from the credits to the closing
// screen; returns when the player quits. runProgram (program.h) runs it on a host.
void playGame(Services& services, const GameOptions& options = {});

} // namespace quillabee
