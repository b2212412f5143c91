#include "screens/results.h"

#include "screens/display_list.h"

namespace quillabee {

namespace {

using namespace steps;

// The colour of the pass playing a list: the result screens redraw one list in a run of colours.
constexpr Number kPass = slot(0);

void playInColour(Display& display, std::span<const Step> steps, int colour) {
    const double pass[] = {static_cast<double>(colour)};
    play(display, steps, {pass});
}

constexpr CircleOptions kRound{{}, {}, 1.0};

// --- ten correct ---

constexpr std::string_view kRising = "T255 CDEFGAB O5 C P2 C O4";
constexpr std::string_view kFalling = "T255 BAGFEDC O5 C P2 C O4";

struct Fan {
    int centreX;
    int colour;
};

// Circles whose centre lies as far below the top as their radius.
constexpr Fan kDownwardFans[] = {{320, 8}, {800, 5}, {100, 1}, {500, 2}, {2, 3}, {250, 4}, {400, 6}};
constexpr Fan kUpwardFans[] = {{310, 7}, {20, 2}, {1, 3}, {640, 4}, {480, 6}, {320, 1}};

constexpr Step kPerfectBanners[] = {
    locate(1, 28),
    printText(" P E R F E C T  S C O R E"),
    locate(22, 35),
    printText("C O R R E C T"),
};

constexpr CircleOptions kTenEllipse{{}, {}, 1.1};
constexpr Step kTen[] = {
    drawLine(230, 80, 280, 80, kPass), // the 1, a filled bar
    drawLine(280, 80, 280, 240, kPass),
    drawLine(280, 240, 230, 240, kPass),
    drawLine(230, 240, 230, 80, kPass),
    floodFill(250, 160, kPass, kPass),
    drawCircle(380, 160, 80, kPass, kTenEllipse), // the 0, a filled ring
    drawCircle(380, 160, 30, kPass, kTenEllipse),
    floodFill(380, 85, kPass, kPass),
};

// --- nine correct ---

constexpr Step kNine[] = {
    locate(1, 34),
    printText(" G O O D  J O B"),
    drawCircle(320, 90, 60, kPass, kRound), // the head of the 9, a ring
    drawCircle(320, 90, 30, kPass, kRound),
    floodFill(320, 145, kPass, kPass),
    drawLine(375, 30, 320, 240, kPass), // its slanting stem
    drawLine(375, 30, 405, 30, kPass),
    drawLine(405, 30, 350, 240, kPass),
    drawLine(350, 240, 320, 240, kPass),
    floodFill(375, 40, kPass, kPass),
    locate(22, 34),
    printText(" C O R R E C T"),
};

// --- eight correct ---

constexpr Step kEight[] = {
    locate(1, 34),
    printText("G O O D  J O B "),
    drawCircle(320, 90, 70, kPass, kRound), // two rings, one above the other
    drawCircle(320, 90, 30, kPass, kRound),
    floodFill(320, 25, kPass, kPass),
    drawCircle(320, 220, 70, kPass, kRound),
    drawCircle(320, 220, 30, kPass, kRound),
    floodFill(320, 280, kPass, kPass),
    locate(22, 33),
    printText(" C O R R E C T"),
};

// --- fewer than eight ---

// 18 lies above the mode's colours and is taken as 15, white, both drawn and as a border.
constexpr CircleOptions kEyeBall{{}, {}, 1.2};
constexpr CircleOptions kFrown{0.0, 3.14, {}};
constexpr Step kSadFace[] = {
    drawCircle(320, 160, 100, 12),
    drawCircle(290, 130, 20, 4),
    drawCircle(290, 130, 10, 18, kEyeBall),
    floodFill(290, 135, 4, 18),
    drawCircle(350, 130, 20, 4),
    drawCircle(350, 130, 10, 18, kEyeBall),
    floodFill(350, 133, 4, 18),
    drawCircle(320, 210, 50, kForeground, kFrown),
};

} // namespace

void showPerfect(Services& services) {
    Display& display = services.display;
    Tunes& tunes = services.tunes;
    display.setScreenMode(ScreenMode::Mode640Mono);
    display.clearScreen();
    display.setScreenMode(ScreenMode::Mode640);
    display.setPalette(2, 9);
    tunes.playTune("MB");
    tunes.playTune(kRising);
    tunes.playTune(kFalling);

    // Most circles reach past the edges; the display draws only what lies on the screen.
    for (const Fan& fan : kDownwardFans) {
        for (float r = 400; r >= 1; r -= 20) {
            display.drawCircle(fan.centreX, static_cast<int>(r), r, fan.colour);
        }
    }
    for (const Fan& fan : kUpwardFans) {
        for (float r = 1; r <= 400; r += 10) {
            display.drawCircle(fan.centreX, static_cast<int>(r), r, fan.colour);
        }
    }

    tunes.playTune(kFalling);
    tunes.playTune(kRising);
    play(display, kPerfectBanners);
    for (int c = 1; c <= 10; ++c) {
        playInColour(display, kTen, c);
    }
    services.clock.waitSeconds(4);
    // The last tunes are not waited for: they sound on after the screen has gone.
}

void showNineRight(Services& services) {
    Display& display = services.display;
    display.clearScreen();
    display.setScreenMode(ScreenMode::Mode640);
    display.setPalette(2, 3);
    for (int n = 9; n >= 4; --n) {
        playInColour(display, kNine, n);
    }
    services.clock.waitSeconds(2.9);
}

void showEightRight(Services& services) {
    Display& display = services.display;
    display.setScreenMode(ScreenMode::Mode640);
    display.setPalette(2, 3);
    display.clearScreen();
    for (int n = 14; n >= 9; --n) {
        playInColour(display, kEight, n);
    }
    services.clock.waitSeconds(2.9);
}

void showTooFew(Services& services, const Text& playerName, int score) {
    Display& display = services.display;
    display.setScreenMode(ScreenMode::Mode640);
    display.setPalette(2, 6);
    display.setTextColor(14, 0);
    display.clearScreen();
    display.locate(4, 26);
    display.printText("Sorry ", PrintEnding::Stay);
    display.printText(playerName, PrintEnding::Stay);
    display.printText(", only ", PrintEnding::Stay);
    display.printNumber(score);
    display.printText(" correct", PrintEnding::Newline);
    play(display, kSadFace);
    display.locate(20, 24);
    display.printText("Better review your words awhile!", PrintEnding::Newline);
    services.clock.waitSeconds(8);
}

} // namespace quillabee
