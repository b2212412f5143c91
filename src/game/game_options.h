#pragma once

#include <functional>
#include <optional>

#include "game/game_state.h"
#include "services/speech.h"

namespace quillabee {

// What a run may be given beyond the keys: none of it changes the game unless it is set.
struct GameOptions {
    // Ten words from a file: the instructions and the word screens are skipped.
    std::optional<WordList> words;
    // Called once the tenth typed word is confirmed.
    std::function<void(const WordList&)> wordsConfirmed;
    // Sentences said with the words of the list.
    Sentences sentences{};
};

} // namespace quillabee
