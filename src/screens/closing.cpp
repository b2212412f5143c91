#include "screens/closing.h"

#include "screens/picture.h"

namespace quillabee {

namespace {

using namespace picture;

// Pupils are whole ellipses three times as high as wide; 6.2831855 is two pi in single precision.
constexpr CircleOptions kPupil{{}, 6.2831855, 3.0};
constexpr CircleOptions kMouth{{}, {}, 0.2};
// The mouse's tail, from its right-hand point up over the top of a tall ellipse.
constexpr CircleOptions kMouseTail{0.0, 2.1991148, 3.0};

constexpr Step kTitle[] = {text(2, 33, "Q U I L L A B E E")};
constexpr Step kThanks[] = {text(2, 24, " T H A N K S  F O R  P L A Y I N G ")};

constexpr Step kCat[] = {
    circle(320, 200, 140, 6),
    fill(320, 200, 6, 6), // head
    circle(288, 170, 18, 0),
    fill(288, 170, 0, 0), // left eye
    circle(343, 170, 18, 0),
    fill(343, 170, 0, 0), // right eye
    circle(320, 210, 15, 12),
    fill(320, 210, 12, 12), // nose
    // whiskers, right then left
    line(335, 210, 390, 190, kForeground),
    line(335, 210, 400, 210, kForeground),
    line(335, 210, 410, 230, kForeground),
    line(305, 210, 250, 190, kForeground),
    line(305, 210, 240, 210, kForeground),
    line(305, 210, 230, 230, kForeground),
    circle(320, 260, 44, 0, kMouth),
    fill(320, 260, 0, 0), // mouth
    // left fang
    line(295, 252, 305, 264, 15),
    line(305, 264, 315, 251, 15),
    line(315, 251, 295, 252, 15),
    fill(300, 255, 15, 15),
    // right fang
    line(328, 250, 337, 264, 15),
    line(337, 264, 348, 252, 15),
    line(348, 252, 328, 250, 15),
    fill(337, 255, 15, 15),
    circle(288, 170, 10, 14, kPupil),
    fill(288, 170, 14, 14), // left pupil
    circle(343, 170, 10, 14, kPupil),
    fill(343, 170, 14, 14), // right pupil
    // left ear: its lower side is the edge of the head
    line(218, 60, 260, 120, 6),
    line(218, 60, 205, 140, 6),
    line(218, 120, 205, 140, 6),
    fill(220, 120, 6, 6),
    // left inner ear
    line(220, 80, 240, 110, 0),
    line(220, 80, 215, 130, 0),
    line(215, 130, 240, 110, 0),
    fill(220, 90, 0, 0),
    // right ear
    line(430, 60, 388, 120, 6),
    line(430, 60, 440, 150, 6),
    line(440, 150, 388, 120, 6),
    fill(430, 65, 6, 6),
    // right inner ear
    line(426, 80, 430, 135, 0),
    line(426, 80, 405, 116, 0),
    line(405, 116, 430, 135, 0),
    fill(420, 100, 0, 0),
};

// Facing left, at the lower right of the face.
constexpr Step kMouse[] = {
    circle(500, 300, 10, 7),
    fill(500, 300, 7, 7), // head
    circle(524, 314, 4, 7),
    fill(524, 314, 7, 7), // hind leg
    circle(520, 318, 2, 7),
    fill(520, 318, 7, 7), // hind foot
    circle(507, 310, 2, 7),
    fill(507, 310, 7, 7), // fore foot
    point(505, 312, 7),
    point(504, 312, 7),
    circle(520, 305, 13, 7),
    fill(520, 305, 7, 7),                // body
    circle(527, 306, 20, 7, kMouseTail), // tail, not filled
    circle(503, 290, 8, 7),
    fill(503, 290, 7, 7), // ear
    circle(503, 290, 4, 12),
    fill(503, 290, 12, 12), // inner ear
    circle(490, 302, 3, 4),
    fill(490, 302, 4, 4), // nose
    line(493, 302, 499, 300, 15),
    line(493, 302, 500, 303, 15),
    line(493, 302, 500, 307, 15), // whiskers
    point(494, 298, 0),
    point(495, 298, 0),
    point(494, 299, 0), // eye
};

// The mouse with black margins on all sides: 56 x 41 pixels.
constexpr int kMouseLeft = 485, kMouseTop = 282, kMouseRight = 540, kMouseBottom = 322;
constexpr int kRunY = 305;

} // namespace

void showClosing(Services& services) {
    Display& display = services.display;
    display.clearScreen();
    display.setScreenMode(ScreenMode::Mode640);
    display.setPalette(2, 7);
    Block mouse;
    play(display, kTitle);
    play(display, kCat);
    play(display, kMouse);

    mouse = display.grabBlock(kMouseLeft, kMouseTop, kMouseRight, kMouseBottom);
    // XOR on the very pixels it came from: the rectangle turns black.
    display.putBlock(kMouseLeft, kMouseTop, mouse, PutAction::Xor);
    // Each copy covers the one before except its 6 rightmost columns, which lie in the
    // block's black margin, so the mouse leaves no trail.
    for (float x = 500; x >= 1; x -= 6) {
        display.putBlock(static_cast<int>(x), kRunY, mouse, PutAction::Copy);
    }

    play(display, kThanks);
    services.clock.waitSeconds(3);
}

} // namespace quillabee
