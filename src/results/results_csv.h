#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "results/result_row.h"

namespace quillabee::results {

// A results file is read whole within this: years of daily tests are far less.
inline constexpr std::size_t kResultsLimitBytes = 16 * 1024 * 1024;

// A results file that is not one: the message names the file and the line, and what is wrong.
class ResultsFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The first line of every results file.
std::string csvHeader();
// The rows as CSV lines (RFC 4180, CR LF ends, fields quoted where they need it), no header.
std::string csvRows(const std::vector<ResultRow>& rows);
// One row as it is read: its texts are views, valid only during the call that hands it over.
struct RowView {
    std::string_view endedAt;
    std::string_view name;
    std::string_view mode;
    int test = 0;
    int place = 0;
    std::string_view word;
    std::string_view typed;
    bool right = false;
    std::string_view list;
};

// Hands each row of a whole results file's text to `take`, in the file's order, by the rules
// and with the messages of parseResults.
void readResults(std::string_view text, std::string_view fileName,
                 const std::function<void(const RowView&)>& take);
// The rows of a whole results file's text; an empty text has none. `fileName` is only for the
// message. Throws ResultsFileError for another header, a row that does not parse, a cut last
// row or text that is not UTF-8.
std::vector<ResultRow> parseResults(std::string_view text, std::string_view fileName);

} // namespace quillabee::results
