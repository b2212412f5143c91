#pragma once

#include "game/game_state.h"
#include "services/services.h"

namespace quillabee {

// The screen that tells the player what comes; waits for a key.
void showInstructions(Services& services, const GameState& state);

// Takes the ten words, each shown back and kept only once it is confirmed with "y".
void enterWords(Services& services, GameState& state);

// The last screen before the first test; waits for a key.
void showReady(Services& services, const GameState& state);

} // namespace quillabee
