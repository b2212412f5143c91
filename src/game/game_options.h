#pragma once

#include <functional>
#include <optional>

#include "game/game_state.h"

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
};

} // namespace quillabee
