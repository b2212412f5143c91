#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/results_csv.h"

namespace quillabee::results {

// One record of a CSV text and the line it starts on. Its fields are views into the text, or
// into the reader's own buffer for a quoted field: valid until the next record is read.
struct Record {
    std::vector<std::string_view> fields;
    int line = 0;
};

// Reads the records of a CSV text (RFC 4180, with LF, CR LF or a lone CR ending a line).
class RecordReader {
public:
    // `tolerateCut`: a last record cut short is taken for the end of the text, not refused.
    RecordReader(std::string_view text, std::string_view fileName, bool tolerateCut = false,
                 int firstLine = 1)
        : text_(text), fileName_(fileName), line_(firstLine), tolerateCut_(tolerateCut) {}

    // The next record into `record`; false at the end. Lines with nothing on them are passed
    // over. Throws ResultsFileError for a quote out of place or a text cut short.
    bool next(Record& record);
    ResultsFileError error(int line, const std::string& why) const;
    // Where the records read so far end, with the line ends after them.
    std::size_t wholeEnd() const { return wholeEnd_; }
    // The line the record cut short begins on, when there was one.
    std::optional<int> cutLine() const { return cutLine_; }
    int line() const { return line_; }

private:
    // Takes a line end at the front; false when there is none.
    bool takeLineEnd();
    std::string_view quotedField(int recordLine, std::size_t index);
    std::string_view plainField();
    // Ends the text at the record cut short that `record` began: false, as at the end.
    bool cutShort(const Record& record);

    std::string_view text_;
    std::string_view fileName_;
    std::size_t at_ = 0;
    int line_ = 1;
    bool tolerateCut_ = false;
    std::size_t wholeEnd_ = 0;
    std::optional<int> cutLine_;
    // The quoted fields of the record, without their quotes (a deque, whose strings stay put).
    std::deque<std::string> unquoted_;
};

} // namespace quillabee::results
