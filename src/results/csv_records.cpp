/*
 * Splits a CSV text into records in a single forward pass. next takes one field after another
 * through quotedField or plainField, and what follows a field decides whether the record goes on,
 * ends or is refused. The position, the line count and the end of the last whole record are shared
 * by all the steps. A text that stops inside a record is either an error or a quiet end, as the
 * reader was told at construction.
 */
#include "results/csv_records.h"

#include <algorithm>

#include "text/text_lines.h"

namespace quillabee::results {

namespace {

// The text ends in the middle of a record.
struct CutShort {};

} // namespace

ResultsFileError RecordReader::error(int line, const std::string& why) const {
    return ResultsFileError(std::string(fileName_) + ":" + std::to_string(line) + ": " + why);
}

bool RecordReader::takeLineEnd() {
    const std::size_t end = lineEndLength(text_.substr(std::min(at_, text_.size())));
    at_ += end;
    line_ += end != 0 ? 1 : 0;
    return end != 0;
}

std::string_view RecordReader::quotedField(int recordLine, std::size_t index) {
    if (unquoted_.size() <= index) {
        unquoted_.resize(index + 1);
    }
    // Each field index has its own string, cleared and filled again by later records, which is why
    // a view lasts only until the next read.
    std::string& field = unquoted_[index];
    field.clear();
    ++at_;
    for (;;) {
        if (at_ >= text_.size()) {
            if (tolerateCut_) {
                throw CutShort{};
            }
            throw error(recordLine, "a quoted field is not closed: the file is cut short");
        }
        const char c = text_[at_++];
        if (c == '"' && (at_ >= text_.size() || text_[at_] != '"')) {
            return field;
        }
        // Of a doubled quote the second is skipped, so "a""b" gives a"b. Line ends inside quotes
        // stay in the field, and CR LF is counted once, at its LF.
        if (c == '"') {
            ++at_;
        } else if (c == '\n' || (c == '\r' && (at_ >= text_.size() || text_[at_] != '\n'))) {
            ++line_;
        }
        field += c;
    }
}

std::string_view RecordReader::plainField() {
    const std::size_t end = std::min(text_.find_first_of(",\"\r\n", at_), text_.size());
    const std::string_view field = text_.substr(at_, end - at_);
    at_ = end;
    return field;
}

bool RecordReader::cutShort(const Record& record) {
    // Moving to the end makes a further call return false, while wholeEnd_ still stands before the
    // cut record on this return.
    at_ = text_.size();
    cutLine_ = record.line;
    return false;
}

bool RecordReader::next(Record& record) {
    while (takeLineEnd()) {
    }
    wholeEnd_ = std::min(at_, text_.size());
    if (at_ >= text_.size()) {
        return false;
    }
    record.fields.clear();
    record.line = line_;
    for (;;) {
        // A comma at the very end leaves an empty last field.
        const bool quoted = at_ < text_.size() && text_[at_] == '"';
        try {
            record.fields.push_back(quoted ? quotedField(record.line, record.fields.size()) : plainField());
        } catch (const CutShort&) {
            return cutShort(record);
        }
        if (at_ < text_.size() && text_[at_] == ',') {
            ++at_;
            continue;
        }
        if (takeLineEnd()) {
            wholeEnd_ = at_;
            return true;
        }
        // A row without a line end cannot be known to be whole: a last field 12 may be the start
        // of 125.
        if (at_ >= text_.size()) {
            if (tolerateCut_) {
                return cutShort(record);
            }
            throw error(record.line, "the last row has no line end: the file is cut short");
        }
        throw error(line_, "a double quote in the middle of a field (a quoted field is quoted whole)");
    }
}

} // namespace quillabee::results
