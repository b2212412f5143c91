#pragma once

#include <array>

#include "services/types.h"
#include "text/spelling_alignment.h"

namespace quillabee {

inline constexpr int kWordCount = 10;

using WordList = std::array<Text, kWordCount>;

// The number last typed at a menu. Any other typed number is kept as it is: the first menu
// lets 0 through, and the menus redraw on the rest.
enum class TestMode : int { None = 0, Final = 1, Practice = 2 };

// How long a word stays on the screen before it is asked: at once in a final test, else 2 s.
constexpr int showSecondsFor(TestMode mode) {
    return mode == TestMode::Final ? 0 : 2;
}

// Everything the game knows for one run. Arrays are indexed 0..9 for words 1..10.
struct GameState {
    Text playerName;
    std::array<Text, kWordCount> words;
    std::array<Text, kWordCount> answers;
    std::array<int, kWordCount> correct{};
    int score = 0;
    TestMode testMode = TestMode::None;
    int showSeconds = 0;
    // How answers are judged: capitals exactly as the word has them, or not at all.
    Capitals capitals = Capitals::Exact;
    // After each missed word, the letters compared and the word written again (not scored), and
    // the review's differing letters marked.
    bool lookCoverWrite = false;
};

} // namespace quillabee
