#include "screens/title_animation.h"

#include <utility>

#include "screens/display_list.h"
#include "screens/mascot.h"

namespace quillabee::title {

namespace {

using namespace steps;

// Open at the top between x 190 and 423, where the title stands.
constexpr Step kBorder[] = {
    drawLine(6, 6, 190, 6, 4),     // top, left of the title
    drawLine(423, 6, 630, 6, 4),   // top, right of the title
    drawLine(6, 6, 6, 344, 4),     // left
    drawLine(6, 344, 630, 344, 4), // bottom
    drawLine(630, 344, 630, 6, 4), // right
};

constexpr Step kTitleLines[] = {
    locate(1, 38),
    printText("M Y"),
    locate(2, 31),
    printText("Q U I L L A B E E"),
};

// The figure as drawn, both corners included (241 x 176 pixels), taken into the block. XOR on
// the very pixels it came from makes the figure vanish.
constexpr Step kTakeFigure[] = {
    grabBlock(72, 25, 312, 200),
    putBlock(72, 25, PutAction::Xor),
};

constexpr Flash kPath[] = {
    {1, 112, 25},  {2, 150, 25},   {3, 200, 25},   {4, 240, 25},  {5, 300, 25},  {6, 360, 25},
    {7, 360, 100}, {12, 360, 170}, {13, 340, 170}, {1, 300, 170}, {2, 260, 170}, {3, 220, 170},
    {4, 180, 170}, {5, 140, 170},  {11, 100, 170}, {8, 60, 170},  {13, 60, 100},
};
constexpr Flash kRest = {9, 180, 100};

} // namespace

std::span<const Flash> path() {
    return kPath;
}
Flash restingPlace() {
    return kRest;
}

void drawBorder(Display& display) {
    play(display, kBorder);
}

void printTitle(Display& display) {
    play(display, kTitleLines);
}

Block takeFigure(Display& display) {
    drawMascot(display, MascotVariant::Title);
    Canvas canvas{display};
    play(canvas, kTakeFigure);
    return std::move(canvas.block);
}

} // namespace quillabee::title
