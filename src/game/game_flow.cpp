/*
 * Runs one whole session as a straight sequence of screens that share a single GameState. The name
 * comes first, then the menu, then the words, and the tests repeat on those words until the end
 * menu gives something other than NextTest.
 */
#include "game/game_flow.h"

#include "game/game_state.h"
#include "game/menus.h"
#include "game/name_entry.h"
#include "game/test_round.h"
#include "game/word_entry.h"
#include "screens/closing.h"
#include "screens/credits_title.h"

namespace quillabee {

void playGame(Services& services, const GameOptions& options) {
    GameState state;
    state.capitals = options.capitals;
    state.lookCoverWrite = options.lookCoverWrite;
    showCredits(services);
    showTitle(services);

    Display& display = services.display;
    display.setScreenMode(ScreenMode::Mode320);
    display.setPalette(2, 6);
    display.setTextColor(14, 0);

    enterPlayerName(services, state);
    runFirstMenu(services, state);
    // A fixed list wins over wordsFor when both are set. wordsFor needs the typed name, so this
    // choice cannot move above enterPlayerName.
    if (options.words) {
        state.words = *options.words;
    } else if (options.wordsFor) {
        state.words = options.wordsFor(state.playerName);
    } else {
        showInstructions(services, state);
        enterWords(services, state);
        if (options.wordsConfirmed) {
            options.wordsConfirmed(state.words);
        }
    }
    showReady(services, state);

    // The same name and words for every test until the player quits.
    int test = 0;
    do {
        ++test;
        // The callback passes on the test's number, 1 for the first and 2 for the first retest,
        // and does nothing when no testFinished was set.
        runTest(services, state, [&options, test](const GameState& finished) {
            if (options.testFinished) {
                options.testFinished(finished, test);
            }
        });
    } while (runEndMenu(services, state) == EndChoice::NextTest);

    showClosing(services);
}

} // namespace quillabee
