#pragma once

#include "services/services.h"

namespace quillabee {

// Plays the whole game, from the credits to the closing screen; returns when the player quits.
void runGame(Services& services);

} // namespace quillabee
