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

// The first line of a results file: the nine columns ended,name,mode,test,place,word,typed,
// result,list, and with `judgedColumn` a tenth, judged: "exact" or "capitals-free". A file gains
// the tenth with its first row judged without regard to capitals; a row without it (one
// written before) was judged exactly.
std::string csvHeader(bool judgedColumn = false);
// The rows as CSV lines (RFC 4180, CR LF ends, fields quoted where they need it), no header,
// with the judged column or without.
std::string csvRows(const std::vector<ResultRow>& rows, bool judgedColumn = false);
// A results file's text with `rows` added: what stood kept byte for byte, the header first
// when it was empty or blank. The rows have the judged column when the file has it or when one
// of them was judged without regard to capitals, which then gives a file of nine columns the
// header of ten (its rows stay as they are, judged exactly). So a file of exact rows alone
// keeps the nine columns it has always had.
std::string withRowsAdded(std::string_view text, const std::vector<ResultRow>& rows);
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
    bool capitalsFree = false;
};

// Hands each row of a whole results file's text to `take`, in the file's order, by the rules
// and with the messages of parseResults. Either header is read; under the header of ten a row
// may have nine fields (judged exactly) or ten.
void readResults(std::string_view text, std::string_view fileName,
                 const std::function<void(const RowView&)>& take);
// The rows of a whole results file's text; an empty text has none. `fileName` is only for the
// message. Throws ResultsFileError for another header, a row that does not parse, a cut last
// row or text that is not UTF-8.
std::vector<ResultRow> parseResults(std::string_view text, std::string_view fileName);

// A results file's text read as far as its rows are whole. A program stopped while it added a
// row (a crash, a full disk, the power cut) may leave that row cut short at the end: no line
// end after it, or a quoted field left open. Such a last piece is no row, and is left out.
struct WholeRows {
    std::vector<ResultRow> rows;
    std::size_t wholeBytes = 0; // the text's length up to the end of its last whole row
    int lines = 1;              // the line that follows its whole rows
    bool header = false;        // the text holds the header
    bool judgedColumn = false;  // its header has the judged column
    bool cut = false;           // a last piece cut short was left out
};
// The rows of a whole file's text, or, with `before` (what was read of the text before it),
// of the piece added after it. Throws ResultsFileError as parseResults() does, for anything
// but a last piece cut short.
WholeRows parseWholeRows(std::string_view text, std::string_view fileName, const WholeRows* before = nullptr);

} // namespace quillabee::results
