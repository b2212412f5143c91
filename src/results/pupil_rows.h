#pragma once

#include <string>
#include <string_view>

namespace quillabee::results {

// A results file's text holding only the rows of the pupil `name` (told apart as pupilKey
// tells them), under a header of its own: what the page saves and shows for the pupil who has
// just played, on a device that others play on too. Throws ResultsFileError for a text that is
// not a results file.
std::string pupilRowsText(std::string_view text, std::string_view name);

} // namespace quillabee::results
