#include "screens/feedback.h"

#include "screens/framed_prompt.h"
#include "screens/mascot.h"

namespace quillabee {

namespace {

// The figure's body colour on both feedback screens.
constexpr int kBodyColour = 6;

} // namespace

void showCorrect(Services& services, const Text& word) {
    Display& display = services.display;
    display.setScreenMode(ScreenMode::Mode320);
    display.setTextColor(15, 0);
    display.setPalette(2, kBodyColour);
    // The tune starts first and sounds while the picture is built.
    services.tunes.playTune("MB");
    services.tunes.playTune("MLO2 T255 CDEFGAB O3 C P2 C");
    display.clearScreen();
    centredLine(display, 1, "V E R Y  G O O D");
    centredLine(display, 3, word);
    drawMascot(display, MascotVariant::Correct);
    services.clock.waitSeconds(2.9);
}

void showWrong(Services& services, const Text& word) {
    Display& display = services.display;
    display.setScreenMode(ScreenMode::Mode320);
    display.setPalette(2, kBodyColour);
    display.setTextColor(15, 0);
    display.clearScreen();
    centredLine(display, 1, "W R O N G");
    centredLine(display, 3, word);
    // No articulation of its own: it keeps whatever the last tune left.
    services.tunes.playTune("MB");
    services.tunes.playTune("T180O1 A1G1");
    services.speech.say(word);
    drawMascot(display, MascotVariant::Wrong);
    services.clock.waitSeconds(3);
}

} // namespace quillabee
