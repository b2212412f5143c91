#pragma once

#include "services/services.h"

namespace quillabee {

// The screens that judge one answer; both are given the expected word.
void showCorrect(Services& services, const Text& word);
void showWrong(Services& services, const Text& word);

} // namespace quillabee
