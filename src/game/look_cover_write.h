#pragma once

#include "services/services.h"
#include "text/spelling_alignment.h"

namespace quillabee {

// After a missed word: the comparison of the word with the answer, then the word covered and
// typed again, compared again after every wrong retype, until it is right. The retypes are
// not scored: the caller keeps the first answer.
void lookCoverWrite(Services& services, const Text& word, const Text& answer, Capitals capitals);

} // namespace quillabee
