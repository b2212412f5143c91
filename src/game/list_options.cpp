/*
 * Turns a loaded word list into game options: exactly ten words are fixed at once, while another
 * count needs kept results and leaves the choice to a callback, or yields a message.
 */
#include "game/list_options.h"

#include <algorithm>

#include "results/due_words.h"

namespace quillabee {

std::variant<GameOptions, std::string> listGameOptions(ListSetup list) {
    GameOptions options;
    options.sentences = std::move(list.sentences);
    if (list.words.size() == kWordCount) {
        options.words.emplace();
        std::move(list.words.begin(), list.words.end(), options.words->begin());
        return options;
    }
    if (!list.resultsKept) {
        return "holds " + std::to_string(list.words.size()) + " words; a list holds ten, or more with " +
               std::string(list.resultsOption) +
               ", from which the game chooses the ten each pupil has missed or not yet learned";
    }
    // The callback runs after this function has returned, so it owns the words, rows and date
    // instead of referring to `list`.
    options.wordsFor = [bank = std::move(list.words), rows = std::move(list.rows),
                        today = std::move(list.today)](const Text& name) {
        std::vector<Text> due = results::dueWordsToAsk(bank, rows, name, today);
        WordList ten;
        // Copies as many words as `due` holds, so it relies on getting at most ten; fewer would
        // leave the last entries empty.
        std::move(due.begin(), due.end(), ten.begin());
        return ten;
    };
    return options;
}

} // namespace quillabee
