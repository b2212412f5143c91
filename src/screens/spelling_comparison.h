#pragma once

#include "services/services.h"
#include "text/spelling_alignment.h"

namespace quillabee {

// After a missed word: the word above the answer, letter by letter and letter-spaced, in the
// test's frame; beneath each column its mark (see markSpelling), the differing letters also
// in light red. A comparison longer than one row goes on in the rows below, as the review's long
// lines do, its marks beneath each part. Waits for a key.
void showSpellingComparison(Services& services, const Text& word, const Text& typed, Capitals capitals);

} // namespace quillabee
