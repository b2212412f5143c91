#include "game/program.h"

#include "game/game_flow.h"
#include "services/services.h"

namespace quillabee {

namespace {

// The break key stops the game wherever it is; a key then ends the program.
void showBreak(Services& services) {
    Display& display = services.display;
    display.setCursorVisible(false);
    if (display.cursorColumn() != 1) {
        display.printText("", PrintEnding::Newline);
    }
    display.printText("*Break*", PrintEnding::Newline);
    display.printText("Hit any key to return to system", PrintEnding::Stay);
    services.keyboard.waitAnyKey();
}

} // namespace

int runProgram(Host& host, DrawingPace pace, const GameOptions& options) {
    Services services(host);
    services.display.setPace(pace);
    services.speech.setSentences(options.sentences);
    int exitCode = 0;
    try {
        try {
            playGame(services, options);
        } catch (const ProgramBreak&) {
            showBreak(services);
        }
    } catch (const ProgramBreak&) {
        // The break key again while its message is shown: end at once.
    } catch (const HostExit& exit) {
        exitCode = exit.exitCode();
    }
    services.tunes.silence();
    services.display.hold("exit");
    return exitCode;
}

} // namespace quillabee
