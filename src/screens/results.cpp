#include "screens/results.h"

#include "screens/picture.h"

namespace quillabee {

namespace {

using namespace picture;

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
    text(1, 28, " P E R F E C T  S C O R E"),
    text(22, 35, "C O R R E C T"),
};

constexpr CircleOptions kTenEllipse{{}, {}, 1.1};
constexpr Step kTen[] = {
    line(230, 80, 280, 80), // the 1, a filled bar
    line(280, 80, 280, 240),
    line(280, 240, 230, 240),
    line(230, 240, 230, 80),
    fill(250, 160),
    circle(380, 160, 80, kPass, kTenEllipse), // the 0, a filled ring
    circle(380, 160, 30, kPass, kTenEllipse),
    fill(380, 85),
};

// --- nine correct ---

constexpr Step kNine[] = {
    text(1, 34, " G O O D  J O B"),
    circle(320, 90, 60, kPass, kRound), // the head of the 9, a ring
    circle(320, 90, 30, kPass, kRound),
    fill(320, 145),
    line(375, 30, 320, 240), // its slanting stem
    line(375, 30, 405, 30),
    line(405, 30, 350, 240),
    line(350, 240, 320, 240),
    fill(375, 40),
    text(22, 34, " C O R R E C T"),
};

// --- eight correct ---

constexpr Step kEight[] = {
    text(1, 34, "G O O D  J O B "),
    circle(320, 90, 70, kPass, kRound), // two rings, one above the other
    circle(320, 90, 30, kPass, kRound),
    fill(320, 25),
    circle(320, 220, 70, kPass, kRound),
    circle(320, 220, 30, kPass, kRound),
    fill(320, 280),
    text(22, 33, " C O R R E C T"),
};

// --- fewer than eight ---

// 18 lies above the mode's colours and is taken as 15, white, both drawn and as a border.
constexpr CircleOptions kEyeBall{{}, {}, 1.2};
constexpr CircleOptions kFrown{0.0, 3.14, {}};
constexpr Step kSadFace[] = {
    circle(320, 160, 100, 12),
    circle(290, 130, 20, 4),
    circle(290, 130, 10, 18, kEyeBall),
    fill(290, 135, 4, 18),
    circle(350, 130, 20, 4),
    circle(350, 130, 10, 18, kEyeBall),
    fill(350, 133, 4, 18),
    circle(320, 210, 50, kForeground, kFrown),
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
        play(display, kTen, c);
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
        play(display, kNine, n);
    }
    services.clock.waitSeconds(2.9);
}

void showEightRight(Services& services) {
    Display& display = services.display;
    display.setScreenMode(ScreenMode::Mode640);
    display.setPalette(2, 3);
    display.clearScreen();
    for (int n = 14; n >= 9; --n) {
        play(display, kEight, n);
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
