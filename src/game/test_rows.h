#pragma once

#include <string>
#include <vector>

#include "game/game_state.h"
#include "results/result_row.h"

namespace quillabee {

// The ten rows a results file keeps of a finished test: texts of the code page as UTF-8,
// the mode by its name ("unseen" for the first menu's 0). `endedAt` and `list` go into each.
std::vector<results::ResultRow> rowsOfTest(const GameState& state, int test, const std::string& endedAt,
                                           const std::string& list);

} // namespace quillabee
