#pragma once

#include <functional>

#include "game/game_state.h"
#include "services/services.h"

namespace quillabee {

// Asks the ten words, each answer judged at once by its feedback screen; fills answers.
// `judged` is called once the tenth answer is judged, with the answers scored, before the
// tenth feedback screen.
void askWords(Services& services, GameState& state, const std::function<void(const GameState&)>& judged = {});

// Flags each answer in correct (1 right, 0 wrong) afresh from the stored words and answers,
// and sums the flags into score.
void scoreAnswers(GameState& state);

// The result screen that belongs to the score.
void showResult(Services& services, const GameState& state);

// One whole test: the questions, the score, its result screen and the review list. `judged`
// is called as askWords calls it.
void runTest(Services& services, GameState& state, const std::function<void(const GameState&)>& judged = {});

} // namespace quillabee
