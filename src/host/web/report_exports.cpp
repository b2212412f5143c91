// The reading of results files and the report, for the page to call (index.html's
// quillabeeResults): the files are added one by one, then the report of them all is made.
// A returned text stays valid until the next call.

#include <emscripten.h>

#include <string>
#include <string_view>
#include <vector>

#include "results/due_words.h"
#include "results/report.h"
#include "results/results_csv.h"
#include "results/results_table.h"

namespace {

quillabee::results::ResultsTable reportRows;
std::string answer;

} // namespace

extern "C" {

// The most bytes a results file may hold, as the desktop reads it.
EMSCRIPTEN_KEEPALIVE double quillabee_results_most_bytes() {
    return static_cast<double>(quillabee::results::kResultsLimitBytes);
}

EMSCRIPTEN_KEEPALIVE void quillabee_report_clear() {
    reportRows.clear();
}

// Adds the rows of one file's bytes; gives "" or why the file is not a results file.
EMSCRIPTEN_KEEPALIVE const char* quillabee_report_add(const char* fileName, const char* bytes, int length) {
    try {
        reportRows.addFile(std::string_view(bytes, static_cast<std::size_t>(length)), fileName);
        answer.clear();
    } catch (const quillabee::results::ResultsFileError& error) {
        answer = error.what();
    }
    return answer.c_str();
}

// The report of the rows added, for `today` (YYYY-MM-DD).
EMSCRIPTEN_KEEPALIVE const char* quillabee_report_html(const char* today) {
    namespace results = quillabee::results;
    const std::string day(today);
    answer.clear();
    results::writeReportHtml(reportRows, results::pupilsOf(reportRows, results::todayNumber(day)), day,
                             [](std::string_view piece) { answer += piece; });
    return answer.c_str();
}

} // extern "C"
