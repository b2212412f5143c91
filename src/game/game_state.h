#pragma once

#include <array>

#include "services/types.h"

namespace quillabee {

inline constexpr int kWordCount = 10;

using WordList = std::array<Text, kWordCount>;

// Everything the game knows for one run. Arrays are indexed 0..9 for words 1..10.
struct GameState {
    Text playerName;
    std::array<Text, kWordCount> words;
    std::array<Text, kWordCount> answers;
    std::array<int, kWordCount> correct{};
    int score = 0;
    int testMode = 0;
    int showSeconds = 0;
};

} // namespace quillabee
