#include "screens/closing.h"

#include "screens/display_list.h"

namespace quillabee {

namespace {

using namespace steps;

// Pupils are whole ellipses three times as high as wide; 6.2831855 is two pi in single precision.
constexpr CircleOptions kPupil{{}, 6.2831855, 3.0};
constexpr CircleOptions kMouth{{}, {}, 0.2};
// The mouse's tail, from its right-hand point up over the top of a tall ellipse.
constexpr CircleOptions kMouseTail{0.0, 2.1991148, 3.0};

constexpr Step kTitle[] = {locate(2, 33), printText("Q U I L L A B E E")};
constexpr Step kThanks[] = {locate(2, 24), printText(" T H A N K S  F O R  P L A Y I N G ")};

constexpr Step kCat[] = {
    drawCircle(320, 200, 140, 6),
    floodFill(320, 200, 6, 6), // head
    drawCircle(288, 170, 18, 0),
    floodFill(288, 170, 0, 0), // left eye
    drawCircle(343, 170, 18, 0),
    floodFill(343, 170, 0, 0), // right eye
    drawCircle(320, 210, 15, 12),
    floodFill(320, 210, 12, 12), // nose
    // whiskers, right then left
    drawLine(335, 210, 390, 190, kForeground),
    drawLine(335, 210, 400, 210, kForeground),
    drawLine(335, 210, 410, 230, kForeground),
    drawLine(305, 210, 250, 190, kForeground),
    drawLine(305, 210, 240, 210, kForeground),
    drawLine(305, 210, 230, 230, kForeground),
    drawCircle(320, 260, 44, 0, kMouth),
    floodFill(320, 260, 0, 0), // mouth
    // left fang
    drawLine(295, 252, 305, 264, 15),
    drawLine(305, 264, 315, 251, 15),
    drawLine(315, 251, 295, 252, 15),
    floodFill(300, 255, 15, 15),
    // right fang
    drawLine(328, 250, 337, 264, 15),
    drawLine(337, 264, 348, 252, 15),
    drawLine(348, 252, 328, 250, 15),
    floodFill(337, 255, 15, 15),
    drawCircle(288, 170, 10, 14, kPupil),
    floodFill(288, 170, 14, 14), // left pupil
    drawCircle(343, 170, 10, 14, kPupil),
    floodFill(343, 170, 14, 14), // right pupil
    // left ear: its lower side is the edge of the head
    drawLine(218, 60, 260, 120, 6),
    drawLine(218, 60, 205, 140, 6),
    drawLine(218, 120, 205, 140, 6),
    floodFill(220, 120, 6, 6),
    // left inner ear
    drawLine(220, 80, 240, 110, 0),
    drawLine(220, 80, 215, 130, 0),
    drawLine(215, 130, 240, 110, 0),
    floodFill(220, 90, 0, 0),
    // right ear
    drawLine(430, 60, 388, 120, 6),
    drawLine(430, 60, 440, 150, 6),
    drawLine(440, 150, 388, 120, 6),
    floodFill(430, 65, 6, 6),
    // right inner ear
    drawLine(426, 80, 430, 135, 0),
    drawLine(426, 80, 405, 116, 0),
    drawLine(405, 116, 430, 135, 0),
    floodFill(420, 100, 0, 0),
};

// Facing left, at the lower right of the face.
constexpr Step kMouse[] = {
    drawCircle(500, 300, 10, 7),
    floodFill(500, 300, 7, 7), // head
    drawCircle(524, 314, 4, 7),
    floodFill(524, 314, 7, 7), // hind leg
    drawCircle(520, 318, 2, 7),
    floodFill(520, 318, 7, 7), // hind foot
    drawCircle(507, 310, 2, 7),
    floodFill(507, 310, 7, 7), // fore foot
    plotPoint(505, 312, 7),
    plotPoint(504, 312, 7),
    drawCircle(520, 305, 13, 7),
    floodFill(520, 305, 7, 7),               // body
    drawCircle(527, 306, 20, 7, kMouseTail), // tail, not filled
    drawCircle(503, 290, 8, 7),
    floodFill(503, 290, 7, 7), // ear
    drawCircle(503, 290, 4, 12),
    floodFill(503, 290, 12, 12), // inner ear
    drawCircle(490, 302, 3, 4),
    floodFill(490, 302, 4, 4), // nose
    drawLine(493, 302, 499, 300, 15),
    drawLine(493, 302, 500, 303, 15),
    drawLine(493, 302, 500, 307, 15), // whiskers
    plotPoint(494, 298, 0),
    plotPoint(495, 298, 0),
    plotPoint(494, 299, 0), // eye
};

// The mouse with black margins on all sides, 56 x 41 pixels, taken into the block. XOR on the
// very pixels it came from turns the rectangle black.
constexpr Step kTakeMouse[] = {
    grabBlock(485, 282, 540, 322),
    putBlock(485, 282, PutAction::Xor),
};
constexpr int kRunY = 305;

} // namespace

void showClosing(Services& services) {
    Display& display = services.display;
    display.clearScreen();
    display.setScreenMode(ScreenMode::Mode640);
    display.setPalette(2, 7);
    Canvas canvas{display};
    play(canvas, kTitle);
    play(canvas, kCat);
    play(canvas, kMouse);
    play(canvas, kTakeMouse);
    // Each copy covers the one before except its 6 rightmost columns, which lie in the
    // block's black margin, so the mouse leaves no trail.
    for (float x = 500; x >= 1; x -= 6) {
        display.putBlock(static_cast<int>(x), kRunY, canvas.block, PutAction::Copy);
    }

    play(canvas, kThanks);
    services.clock.waitSeconds(3);
}

} // namespace quillabee
