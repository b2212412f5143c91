#pragma once

#include <span>

#include "services/display.h"

namespace quillabee::title {

// One place where the title's figure flashes, and what its body looks like there.
struct Flash {
    int colour;
    int x, y; // the block's top-left corner
};

// Clockwise round the screen, then the resting place.
std::span<const Flash> path();
Flash restingPlace();

// The border, open at the top where the title stands.
void drawBorder(Display& display);
// The two title lines.
void printTitle(Display& display);
// Draws the figure, takes it into a block and XORs it away again, leaving its rectangle black.
Block takeFigure(Display& display);

} // namespace quillabee::title
