#include "screens/credits_title.h"

#include "screens/mascot.h"
#include "screens/title_animation.h"

namespace quillabee {

namespace title {

namespace {

struct Segment {
    int x1, y1, x2, y2;
};

// Open at the top between x 190 and 423, where the title stands.
constexpr int kBorderColour = 4;
constexpr Segment kBorder[] = {
    {6, 6, 190, 6}, {423, 6, 630, 6}, {6, 6, 6, 344}, {6, 344, 630, 344}, {630, 344, 630, 6},
};

// The figure as drawn, both corners included: 241 x 176 pixels.
constexpr Segment kFigure = {72, 25, 312, 200};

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
    for (const Segment& s : kBorder) {
        display.drawLine(s.x1, s.y1, s.x2, s.y2, kBorderColour);
    }
}

void printTitle(Display& display) {
    display.locate(1, 38);
    display.printText("M Y", PrintEnding::Newline);
    display.locate(2, 31);
    display.printText("Q U I L L A B E E", PrintEnding::Newline);
}

Block takeFigure(Display& display) {
    Block figure;
    drawMascot(display, MascotVariant::Title);
    figure = display.grabBlock(kFigure.x1, kFigure.y1, kFigure.x2, kFigure.y2);
    // XOR on the very pixels it came from: the figure vanishes.
    display.putBlock(kFigure.x1, kFigure.y1, figure, PutAction::Xor);
    return figure;
}

} // namespace title

void showCredits(Services& services) {
    Display& display = services.display;
    display.setScreenMode(ScreenMode::Mode640);
    display.locate(12, 35);
    display.printText("Quillabee", PrintEnding::Newline);
    display.locate(14, 32);
    display.printText("By - Orrinvale", PrintEnding::Newline);
    services.clock.waitSeconds(4);
}

void showTitle(Services& services) {
    Display& display = services.display;
    display.setScreenMode(ScreenMode::Mode640);
    display.setPalette(2, 7);
    display.clearScreen();
    title::drawBorder(display);

    // The figure's block lives only while the title runs. Its rectangle reaches three pixel
    // rows into the second title line, so the title is printed once the figure is taken:
    // printed before, the foot of its Q would go with the figure and the Q would read as an O.
    const Block figure = title::takeFigure(display);
    title::printTitle(display);
    // Each flash shows the figure and at once takes it away again, restoring what lay under it.
    for (const title::Flash& flash : title::path()) {
        display.setPalette(2, flash.colour);
        display.putBlock(flash.x, flash.y, figure, PutAction::Xor);
        display.putBlock(flash.x, flash.y, figure, PutAction::Xor);
    }
    const title::Flash rest = title::restingPlace();
    display.setPalette(2, rest.colour);
    display.putBlock(rest.x, rest.y, figure, PutAction::Xor);
}

} // namespace quillabee
