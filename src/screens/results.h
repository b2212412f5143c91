#pragma once

#include "services/services.h"

namespace quillabee {

// One of these follows every test, chosen by the score.
void showPerfect(Services& services);
void showNineRight(Services& services);
void showEightRight(Services& services);
void showTooFew(Services& services, const Text& playerName, int score);

} // namespace quillabee
