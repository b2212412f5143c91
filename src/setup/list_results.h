#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillabee::host {

// A word list may name the results file its tests are kept in, for a list opened where no
// command line can give --results (the file manager's menu entry, quillabee %f): a comment
// line "# results: ann.csv". The name must be a plain file name ending in .csv, in the list's
// own folder (no / and no ..); the file is then the one beside the list. `listText` is the
// list file's text, `listPath` where it is. None without such a line; WordListFileError (with
// the line) for a name that is not a plain .csv file name.
std::optional<std::string> resultsFileOfList(std::string_view listText, const std::string& listPath);

} // namespace quillabee::host
