#pragma once

#include "game/game_state.h"
#include "services/services.h"

namespace quillabee {

// Asks the ten words, each answer judged at once; fills answers, correct and score.
void askWords(Services& services, GameState& state);

// Counts the correct answers afresh from the stored words and answers.
void scoreAnswers(GameState& state);

// The result screen that belongs to the score.
void showResult(Services& services, const GameState& state);

// One whole test: the questions, the score, its result screen and the review list.
void runTest(Services& services, GameState& state);

} // namespace quillabee
