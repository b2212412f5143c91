/*
 * Takes arbitrary text through the results parser, the CSV writer and the report. Text that parses
 * must survive a round trip: its rows are written, parsed again and compared with the first set.
 * The same rows then go into the HTML report, which is searched for tags.
 */
#include "fuzz/targets.h"
#include "results/report.h"
#include "results/results_csv.h"

namespace quillabee::fuzz {

namespace {

// Order counts, as rows are compared by position. A field added to ResultRow must be added here,
// or its loss goes unnoticed.
bool sameRows(const std::vector<results::ResultRow>& a, const std::vector<results::ResultRow>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        const results::ResultRow& x = a[k];
        const results::ResultRow& y = b[k];
        if (x.endedAt != y.endedAt || x.name != y.name || x.mode != y.mode || x.test != y.test ||
            x.place != y.place || x.word != y.word || x.typed != y.typed || x.right != y.right ||
            x.list != y.list) {
            return false;
        }
    }
    return true;
}

} // namespace

// Any bytes as a results file: refused with a ResultsFileError, or read into rows that write
// and read back the same, and whose report carries no markup of theirs.
void fuzzResults(Bytes data) {
    ByteReader reader(data);
    const std::string_view text = reader.bytes(data.size());
    std::vector<results::ResultRow> rows;
    try {
        rows = results::parseResults(text, "fuzz.csv");
    } catch (const results::ResultsFileError& error) {
        expect(std::string_view(error.what()).starts_with("fuzz.csv:"),
               "a refusal without the file and line");
        return;
    }
    const std::string written = results::csvHeader() + results::csvRows(rows);
    // This parse is outside the try, so a refusal of the program's own output escapes as a
    // failure.
    expect(sameRows(results::parseResults(written, "written.csv"), rows), "rows do not read back as written");
    const std::string html = results::reportHtml(rows, "2026-12-24");
    expect(html.find("<script") == std::string::npos, "a script in the report");
    expect(html.find("<img") == std::string::npos && html.find("<iframe") == std::string::npos,
           "markup of the file in the report");
}

} // namespace quillabee::fuzz
