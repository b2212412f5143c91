/*
 * The credits end with a four-second wait; the title adds none.
 */
#pragma once

#include "services/services.h"

namespace quillabee {

void showCredits(Services& services);
void showTitle(Services& services);

} // namespace quillabee
