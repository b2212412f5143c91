// The reading of results files and the report, for the page to call (index.html's
// quillabeeResults): the files are added one by one, then the report of them all is made.
// A returned text stays valid until the next call.

#include <emscripten.h>

#include <string>
#include <string_view>
#include <vector>

#include "results/due_words.h"
#include "results/pupil_rows.h"
#include "results/report.h"
#include "results/results_csv.h"
#include "results/results_folder.h"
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

// The kept results text (`length` bytes at `bytes`) with only the rows of the pupil `name`, or
// "" when it cannot be read.
EMSCRIPTEN_KEEPALIVE const char* quillabee_results_of_pupil(const char* bytes, int length, const char* name) {
    try {
        answer = quillabee::results::pupilRowsText(std::string_view(bytes, static_cast<std::size_t>(length)),
                                                   name);
    } catch (const quillabee::results::ResultsFileError&) {
        answer.clear();
    }
    return answer.c_str();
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

// The most bytes of a file's beginning that quillabee_report_folder_takes looks at.
EMSCRIPTEN_KEEPALIVE double quillabee_report_header_bytes() {
    return static_cast<double>(quillabee::results::kHeaderLookBytes);
}

// Whether a file chosen with a folder is one of its results files, as quillabee-report takes
// a folder: directly in it (`path` is "folder/name"), a .csv, whose first line is the header.
// `bytes` is the file's beginning.
EMSCRIPTEN_KEEPALIVE int quillabee_report_folder_takes(const char* path, const char* bytes, int length) {
    namespace results = quillabee::results;
    const std::string_view name(path);
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos || name.find('/', slash + 1) != std::string_view::npos ||
        !results::isResultsFileName(name.substr(slash + 1))) {
        return 0;
    }
    return results::beginsWithResultsHeader(std::string_view(bytes, static_cast<std::size_t>(length))) ? 1
                                                                                                       : 0;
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
