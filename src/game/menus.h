#pragma once

#include "game/game_state.h"
#include "services/services.h"

namespace quillabee {

// The menu before the first test: 1 final, 2 practice, and 0 let through.
void runFirstMenu(Services& services, GameState& state);

enum class EndChoice { NextTest, Quit };

// The menu after each test: 0 quits, 1 and 2 test the same words again.
EndChoice runEndMenu(Services& services, GameState& state);

} // namespace quillabee
