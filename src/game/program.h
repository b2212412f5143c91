#pragma once

#include "game/game_options.h"
#include "services/drawing_pace.h"
#include "services/host.h"

namespace quillabee {

// Runs the game on a host and returns the program's exit code: 0 after quitting or the
// break key, or the code of a HostExit. Sound is silenced and the host told of the end.
int runProgram(Host& host, DrawingPace pace, const GameOptions& options = {});

} // namespace quillabee
