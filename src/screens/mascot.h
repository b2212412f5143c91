#pragma once

#include "services/display.h"

namespace quillabee {

enum class MascotVariant { Correct, Wrong, Title };

// Draws the mascot into the current mode on top of what is there. The whiskers take the
// current foreground colour.
void drawMascot(Display& display, MascotVariant variant);

} // namespace quillabee
