#pragma once

#include <string>
#include <vector>

#include "results/result_row.h"

namespace quillabee::results {

// The report of every pupil's rows (one file or several, read together): one self-contained
// HTML page with no script that fetches nothing, for a browser and for paper. `today` is the
// date the report is made for, YYYY-MM-DD (the words' boxes are worked out for it).
std::string reportHtml(const std::vector<ResultRow>& rows, const std::string& today);
// A few lines of plain text for a terminal: each pupil's tests and the words most missed.
std::string reportSummary(const std::vector<ResultRow>& rows);

} // namespace quillabee::results
