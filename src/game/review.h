#pragma once

#include "game/game_state.h"
#include "services/services.h"

namespace quillabee {

// Lists every word beside the answer typed for it; waits for a key.
void showReview(Services& services, const GameState& state);

} // namespace quillabee
