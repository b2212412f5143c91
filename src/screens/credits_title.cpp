#include "screens/credits_title.h"

#include "screens/display_list.h"
#include "screens/title_animation.h"

namespace quillabee {

namespace {

constexpr steps::Step kCredits[] = {
    steps::setScreenMode(ScreenMode::Mode640),
    steps::locate(12, 35),
    steps::printText("Quillabee"),
    steps::locate(14, 32),
    steps::printText("By - Orrinvale"),
};

} // namespace

void showCredits(Services& services) {
    steps::play(services.display, kCredits);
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
