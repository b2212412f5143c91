/*
 * Draws the closing picture, runs the mouse leftwards, then waits three seconds.
 */
#pragma once

#include "services/services.h"

namespace quillabee {

void showClosing(Services& services);

} // namespace quillabee
