/*
 * Fills the ten words of the game state from the keyboard, and draws the screens that wait for a
 * key around that work. Each word is read straight into its place, shown back centred and asked
 * for again until it is confirmed, so a word turned down is overwritten. The instruction and ready
 * screens print the player's name, which must be in the state by then.
 */
#include "game/word_entry.h"

#include <string_view>

#include "screens/framed_prompt.h"

namespace quillabee {

namespace {

struct WordQuestions {
    std::string_view prompt;
    std::string_view confirmation;
};

// Only the second question has a blank in front.
constexpr WordQuestions kWordQuestions[kWordCount] = {
    {"The First word? : ", "Is this correct y/n? "},   {"The SECOND word? : ", " Is this correct y/n? "},
    {"The THIRD word? : ", "Is this correct y/n? "},   {"The FOURTH word? : ", "Is this correct y/n? "},
    {"The FIFTH word? : ", "Is this correct y/n? "},   {"The SIXTH word? : ", "Is this correct y/n? "},
    {"The SEVENTH word? : ", "Is this correct y/n? "}, {"The EIGHTH word? : ", "Is this correct y/n? "},
    {"The NINTH word? : ", "Is this correct y/n? "},   {"The TENTH word? : ", "Is this correct y/n? "},
};

constexpr int kEntryFillColour = 12;

} // namespace

void showInstructions(Services& services, const GameState& state) {
    Display& display = services.display;
    display.clearScreen();
    centredLine(display, 4, state.playerName);
    display.locate(8, 7);
    display.printText("Type in your Spelling Words,", PrintEnding::Newline);
    display.locate(12, 8);
    display.printText("with the CORRECT SPELLING!", PrintEnding::Newline);
    display.locate(13, 17);
    display.printText("----------------", PrintEnding::Newline);
    display.locate(23, 1);
    display.printText("Press any key to continue ", PrintEnding::Stay);
    display.printText("", PrintEnding::Newline);
    services.keyboard.waitAnyKey();
}

void enterWords(Services& services, GameState& state) {
    Display& display = services.display;
    for (int k = 0; k < kWordCount; ++k) {
        const WordQuestions& questions = kWordQuestions[k];
        // A reference into the state: readLine below writes the list itself, and words confirmed
        // earlier stay untouched while this one is retyped.
        Text& word = state.words[static_cast<std::size_t>(k)];
        // Declared outside the loop body because the loop condition reads it.
        Text reply;
        do {
            showFramedPrompt(services, kEntryFillColour);
            display.locate(13, 2);
            word = services.lineInput.readLine(questions.prompt);
            display.clearScreen();
            centredLine(display, 10, word);
            display.locate(16, 10);
            // Only a small y alone ends the loop; "Y", "yes" or an empty reply brings the framed
            // prompt back for the same word.
            reply = services.lineInput.readLine(questions.confirmation);
        } while (reply != "y");
    }
}

void showReady(Services& services, const GameState& state) {
    Display& display = services.display;
    display.clearScreen();
    centredLine(display, 3, "Okay");
    centredLine(display, 5, state.playerName);
    centredLine(display, 10, "Lets Do Your Spelling Words");
    centredLine(display, 20, "Press Any Key To Start Your Test");
    services.keyboard.waitAnyKey();
}

} // namespace quillabee
