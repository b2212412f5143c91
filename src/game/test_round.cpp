/*
 * Runs one test from the first question to the review list. runTest fixes the order: askWords
 * fills the answers, scoreAnswers turns them into flags and a sum, showResult picks a screen by
 * that sum, and showReview lists the words. The steps pass nothing but the shared GameState, so
 * each relies on what the one before it stored there.
 */
#include "game/test_round.h"

#include <string_view>

#include "game/look_cover_write.h"
#include "game/review.h"
#include "screens/feedback.h"
#include "screens/framed_prompt.h"
#include "screens/results.h"
#include "text/spelling_marks.h"

namespace quillabee {

namespace {

// Only the first prompt has no blank before its colon.
constexpr std::string_view kSpellPrompts[kWordCount] = {
    "Spell word 1 (ONE): ",   "Spell word 2 (TWO) : ",  "Spell word 3 (THREE) : ", "Spell word 4 (FOUR) : ",
    "Spell word 5 (FIVE) : ", "Spell word 6 (SIX) : ",  "Spell word 7 (SEVEN) : ", "Spell word 8 (EIGHT) : ",
    "Spell word 9 (NINE) : ", "Spell word 10 (TEN) : ",
};

constexpr int kTestFillColour = 4;

// Practice shows and says the word here, before the pause; a final test only prints an empty line,
// and askWords says the word once the prompt is up.
void showWordBeforeQuestion(Services& services, const GameState& state, const Text& word) {
    Display& display = services.display;
    if (state.testMode == TestMode::Final) {
        display.printText("", PrintEnding::Newline);
    } else if (state.testMode == TestMode::Practice) {
        display.locate(13, 17);
        display.printText(word, PrintEnding::Newline);
        services.speech.say(word);
    }
    // Any other mode (0, let through by the first menu) shows nothing, but still pauses.
    services.clock.waitSeconds(state.showSeconds);
}

} // namespace

void askWords(Services& services, GameState& state, const std::function<void(const GameState&)>& judged) {
    Display& display = services.display;
    display.clearScreen();
    for (int k = 0; k < kWordCount; ++k) {
        auto index = static_cast<std::size_t>(k);
        const Text& word = state.words[index];
        showWordBeforeQuestion(services, state, word);
        // Clears the practice word before the prompt appears, so that it cannot be copied.
        display.clearScreen();
        showFramedPrompt(services, kTestFillColour);
        display.locate(13, 2);
        if (state.testMode == TestMode::Final) {
            services.speech.say(word);
        }
        {
            RepeatableWord repeatable(services.speech, word);
            state.answers[index] = services.lineInput.readLine(kSpellPrompts[k]);
        }
        // The loop itself sets neither flags nor score, so they are filled here, at k = 9, for the
        // callback to read. An empty judged is skipped, since calling an empty std::function
        // throws.
        if (k + 1 == kWordCount && judged) {
            scoreAnswers(state);
            judged(state);
        }
        if (sameSpelling(word, state.answers[index], state.capitals)) {
            showCorrect(services, word);
        } else {
            showWrong(services, word);
            if (state.lookCoverWrite) {
                lookCoverWrite(services, word, state.answers[index], state.capitals);
            }
        }
        display.clearScreen();
        // The feedback screens leave white text behind.
        if (k + 1 < kWordCount) {
            display.setTextColor(14, 0);
        } else {
            display.printText("", PrintEnding::Newline);
        }
    }
}

void scoreAnswers(GameState& state) {
    // Starting from 0 lets a second call on the same answers give the same score instead of
    // doubling it.
    state.score = 0;
    for (std::size_t k = 0; k < state.words.size(); ++k) {
        state.correct[k] = sameSpelling(state.words[k], state.answers[k], state.capitals) ? 1 : 0;
        state.score += state.correct[k];
    }
}

void showResult(Services& services, const GameState& state) {
    switch (state.score) {
    case 10:
        showPerfect(services);
        break;
    case 9:
        showNineRight(services);
        break;
    case 8:
        showEightRight(services);
        break;
    // Scores from 0 to 7 share this screen, which is therefore given the number.
    default:
        showTooFew(services, state.playerName, state.score);
        break;
    }
}

void runTest(Services& services, GameState& state, const std::function<void(const GameState&)>& judged) {
    askWords(services, state, judged);
    // Scores again even if askWords did so for judged, because without a callback nothing has been
    // scored yet.
    scoreAnswers(state);
    showResult(services, state);
    showReview(services, state);
}

} // namespace quillabee
