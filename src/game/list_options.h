#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/game_options.h"
#include "results/result_row.h"

namespace quillabee {

// What a word list read from a file or the page gives a run.
struct ListSetup {
    std::vector<Text> words{};              // as the list reader took them: ten or more
    Sentences sentences{};                  // said with the words
    bool resultsKept = false;               // the run adds its tests to results
    std::vector<results::ResultRow> rows{}; // the results' rows, when the list holds more than ten
    std::string today{};                    // YYYY-MM-DD, the day the due words are chosen for
    std::string_view resultsOption{};       // how the host names keeping results: --results, #results
};

// The game's options for a word list: ten words are played as they stand; a longer list with
// results kept is one to choose from, the ten due for each pupil once the name is typed. Or why
// the list cannot be used, as "holds 12 words; a list holds ten, or more with --results, ...".
std::variant<GameOptions, std::string> listGameOptions(ListSetup list);

} // namespace quillabee
