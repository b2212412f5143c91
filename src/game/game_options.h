#pragma once

#include <functional>
#include <optional>

#include "game/game_state.h"
#include "services/speech.h"

namespace quillabee {

// What a run may be given beyond the keys: none of it changes the game unless it is set.
struct GameOptions {
    // Ten words from a file: the instructions and the word screens are skipped.
    std::optional<WordList> words{};
    // Ten words for the pupil whose name was typed, chosen from a longer list; called once,
    // after the first menu. The instructions and the word screens are skipped as with `words`.
    std::function<WordList(const Text& playerName)> wordsFor{};
    // Called once the tenth typed word is confirmed.
    std::function<void(const WordList&)> wordsConfirmed{};
    // Called once the tenth answer of a test is judged (before its feedback screen and the
    // result screen), with the test's number in the run (1, 2, ... for the retests). A test left
    // before then calls nothing.
    std::function<void(const GameState&, int test)> testFinished{};
    // Sentences said with the words of the list.
    Sentences sentences{};
    // Answers judged without regard to capitals.
    Capitals capitals = Capitals::Exact;
    // Look, cover, write after each missed word; the review marks the differing letters.
    bool lookCoverWrite = false;
};

} // namespace quillabee
