#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "results/report_model.h"
#include "results/result_row.h"
#include "results/results_table.h"

namespace quillabee::results {

// The report of every pupil's rows (one file or several, read together): one self-contained
// HTML page with no script that fetches nothing, for a browser and for paper. `today` is the
// date the report is made for, YYYY-MM-DD (the words' boxes are worked out for it). Throws
// std::invalid_argument for a `today` that is not a date.
std::string reportHtml(const std::vector<ResultRow>& rows, const std::string& today);
// A few lines of plain text for a terminal: each pupil's tests and the words most missed.
std::string reportSummary(const std::vector<ResultRow>& rows);

// The same of a table and its pupils (pupilsOf, for the day `today`), the page handed to `write`
// piece by piece as it is made.
void writeReportHtml(const ResultsTable& table, const std::vector<PupilRecord>& pupils,
                     const std::string& today, const std::function<void(std::string_view)>& write);
std::string reportSummary(const ResultsTable& table, const std::vector<PupilRecord>& pupils);

} // namespace quillabee::results
