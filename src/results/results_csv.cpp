#include "results/results_csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "results/calendar.h"
#include "text/text_lines.h"
#include "text/utf8.h"

namespace quillabee::results {

namespace {

constexpr std::array<std::string_view, 9> kColumns = {"ended", "name",  "mode",   "test", "place",
                                                      "word",  "typed", "result", "list"};
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The largest test number a row may hold: far more tests than any run plays.
constexpr int kMostTests = 1000000;

// A spreadsheet takes a cell that begins with one of these for a formula (or, for a tab or a
// carriage return, strips it away); such a field is written with a ' before it, which a
// spreadsheet shows as text and which reading takes away again. A field that begins with '
// itself gets one too, so that taking one away always gives back what was written.
bool needsTextMark(std::string_view field) {
    return !field.empty() && std::string_view("=+-@\t\r'").find(field.front()) != std::string_view::npos;
}

void appendField(std::string& out, std::string_view field) {
    std::string text = needsTextMark(field) ? "'" + std::string(field) : std::string(field);
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

// One record of the text, and the line it starts on.
struct Record {
    std::vector<std::string> fields;
    int line = 0;
};

// Reads the records of a CSV text (RFC 4180, with LF, CR LF or a lone CR ending a line).
class RecordReader {
public:
    // `tolerateCut`: a last record cut short is taken for the end of the text, not refused.
    RecordReader(std::string_view text, std::string_view fileName, bool tolerateCut = false,
                 int firstLine = 1)
        : text_(text), fileName_(fileName), line_(firstLine), tolerateCut_(tolerateCut) {}

    // The next record, none at the end. Lines with nothing on them are passed over.
    std::optional<Record> next();
    // Where the records read so far end, with the line ends after them.
    std::size_t wholeEnd() const { return wholeEnd_; }
    // The line the record cut short begins on, when there is one.
    std::optional<int> cutLine() const { return cutLine_; }
    int line() const { return line_; }
    ResultsFileError error(int line, const std::string& why) const {
        return ResultsFileError(std::string(fileName_) + ":" + std::to_string(line) + ": " + why);
    }

private:
    // Takes a line end at the front; false when there is none.
    bool takeLineEnd();

    // Ends the text at a record cut short, beginning at `start` on line `line`.
    std::optional<Record> cutAt(std::size_t start, int line) {
        at_ = text_.size();
        wholeEnd_ = start;
        cutLine_ = line;
        return std::nullopt;
    }

    std::string_view text_;
    std::string_view fileName_;
    std::size_t at_ = 0;
    int line_ = 1;
    bool tolerateCut_ = false;
    std::size_t wholeEnd_ = 0;
    std::optional<int> cutLine_;
};

bool RecordReader::takeLineEnd() {
    const std::size_t end = lineEndLength(text_.substr(std::min(at_, text_.size())));
    at_ += end;
    line_ += end != 0 ? 1 : 0;
    return end != 0;
}

std::optional<Record> RecordReader::next() {
    while (takeLineEnd()) {
    }
    wholeEnd_ = std::min(at_, text_.size());
    if (at_ >= text_.size()) {
        return std::nullopt;
    }
    const std::size_t start = at_;
    const int startLine = line_;
    Record record;
    record.line = line_;
    for (;;) {
        std::string field;
        // A comma at the very end leaves an empty last field.
        if (at_ < text_.size() && text_[at_] == '"') {
            ++at_;
            for (;;) {
                if (at_ >= text_.size()) {
                    if (tolerateCut_) {
                        return cutAt(start, startLine);
                    }
                    throw error(record.line, "a quoted field is not closed: the file is cut short");
                }
                const char c = text_[at_++];
                if (c == '"' && (at_ >= text_.size() || text_[at_] != '"')) {
                    break;
                }
                if (c == '"') {
                    ++at_;
                } else if (c == '\n' || (c == '\r' && (at_ >= text_.size() || text_[at_] != '\n'))) {
                    ++line_;
                }
                field += c;
            }
        } else {
            const std::size_t end = text_.find_first_of(",\"\r\n", at_);
            field = text_.substr(at_, end == std::string_view::npos ? std::string_view::npos : end - at_);
            at_ = end == std::string_view::npos ? text_.size() : end;
        }
        record.fields.push_back(std::move(field));
        if (at_ < text_.size() && text_[at_] == ',') {
            ++at_;
            continue;
        }
        if (takeLineEnd()) {
            wholeEnd_ = at_;
            return record;
        }
        if (at_ >= text_.size()) {
            if (tolerateCut_) {
                return cutAt(start, startLine);
            }
            throw error(record.line, "the last row has no line end: the file is cut short");
        }
        throw error(line_, "a double quote in the middle of a field (a quoted field is quoted whole)");
    }
}

// The line of the first byte that is not UTF-8, or none.
std::optional<int> firstLineNotUtf8(std::string_view text) {
    int line = 1;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (static_cast<unsigned char>(c) < 0x80) {
            if (c == '\n' || (c == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n'))) {
                ++line;
            }
            ++at;
            continue;
        }
        std::optional<utf8::Sequence> sequence = utf8::decodeFront(text.substr(at));
        if (!sequence) {
            return line;
        }
        at += sequence->length;
    }
    return std::nullopt;
}

std::optional<int> parseNumber(std::string_view text, int lowest, int highest) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '+' || error != std::errc() || end != text.data() + text.size() ||
        value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

bool isDigits(std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// YYYY-MM-DDTHH:MM:SS of a day the calendar has, followed by +HH:MM, -HH:MM or Z.
bool isTimestamp(std::string_view text) {
    if (text.size() != 20 && text.size() != 25) {
        return false;
    }
    constexpr std::string_view kShape = "0000-00-00T00:00:00";
    for (std::size_t k = 0; k < kShape.size(); ++k) {
        if (kShape[k] == '0' ? !isDigits(text.substr(k, 1)) : text[k] != kShape[k]) {
            return false;
        }
    }
    auto number = [&](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    if (!dayNumber(text.substr(0, 10)) || number(11) > 23 || number(14) > 59 || number(17) > 60) {
        return false;
    }
    std::string_view offset = text.substr(kShape.size());
    if (offset == "Z") {
        return true;
    }
    return offset.size() == 6 && (offset[0] == '+' || offset[0] == '-') && isDigits(offset.substr(1, 2)) &&
           offset[3] == ':' && isDigits(offset.substr(4, 2)) && number(kShape.size() + 1) <= 23 &&
           number(kShape.size() + 4) <= 59;
}

std::string withoutTextMark(std::string field) {
    if (!field.empty() && field.front() == '\'') {
        field.erase(0, 1);
    }
    return field;
}

ResultRow rowOf(const Record& record, const RecordReader& reader) {
    auto refuse = [&](const std::string& why) { return reader.error(record.line, why); };
    if (record.fields.size() != kColumns.size()) {
        throw refuse(std::to_string(record.fields.size()) + " fields, where a results row has " +
                     std::to_string(kColumns.size()));
    }
    std::array<std::string, kColumns.size()> field;
    for (std::size_t k = 0; k < field.size(); ++k) {
        field[k] = withoutTextMark(record.fields[k]);
    }
    ResultRow row;
    row.endedAt = field[0];
    if (!isTimestamp(row.endedAt)) {
        throw refuse("the time a test ended is not a date and time such as 2026-12-24T10:50:58+01:00");
    }
    row.name = field[1];
    row.mode = field[2];
    if (row.mode != "final" && row.mode != "practice" && row.mode != "unseen") {
        throw refuse("the mode is not final, practice or unseen");
    }
    std::optional<int> test = parseNumber(field[3], 1, kMostTests);
    std::optional<int> place = parseNumber(field[4], 1, 10);
    if (!test || !place) {
        throw refuse(!test ? "the test is not a number from 1 up" : "the place is not a number from 1 to 10");
    }
    row.test = *test;
    row.place = *place;
    row.word = field[5];
    row.typed = field[6];
    if (field[7] != "right" && field[7] != "wrong") {
        throw refuse("the result is not right or wrong");
    }
    row.right = field[7] == "right";
    row.list = field[8];
    return row;
}

} // namespace

std::string csvHeader() {
    std::string header;
    for (std::string_view column : kColumns) {
        header += header.empty() ? "" : ",";
        header += column;
    }
    return header + "\r\n";
}

std::string csvRows(const std::vector<ResultRow>& rows) {
    std::string out;
    for (const ResultRow& row : rows) {
        const std::array<std::string, kColumns.size()> fields = {row.endedAt,
                                                                 row.name,
                                                                 row.mode,
                                                                 std::to_string(row.test),
                                                                 std::to_string(row.place),
                                                                 row.word,
                                                                 row.typed,
                                                                 row.right ? "right" : "wrong",
                                                                 row.list};
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (k > 0) {
                out += ',';
            }
            appendField(out, fields[k]);
        }
        out += "\r\n";
    }
    return out;
}

namespace {

bool isHeader(const Record& record) {
    return record.fields.size() == kColumns.size() &&
           std::equal(kColumns.begin(), kColumns.end(), record.fields.begin());
}

// The rows of `text`, read by `reader`, its header first when `header` is to be read.
WholeRows readRows(RecordReader& reader, bool withHeader) {
    WholeRows read;
    if (withHeader) {
        std::optional<Record> header = reader.next();
        if (!header) {
            read.wholeBytes = reader.wholeEnd();
            read.lines = reader.line();
            return read;
        }
        if (!isHeader(*header)) {
            throw reader.error(header->line, "not a results file: its first line is not the header " +
                                                 csvHeader().substr(0, csvHeader().size() - 2));
        }
        read.header = true;
    }
    while (std::optional<Record> record = reader.next()) {
        read.rows.push_back(rowOf(*record, reader));
    }
    read.wholeBytes = reader.wholeEnd();
    read.lines = reader.cutLine().value_or(reader.line());
    return read;
}

} // namespace

std::vector<ResultRow> parseResults(std::string_view text, std::string_view fileName) {
    RecordReader reader(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text,
                        fileName);
    if (std::optional<int> line = firstLineNotUtf8(text)) {
        throw reader.error(*line, "not UTF-8 text");
    }
    return readRows(reader, true).rows;
}

WholeRows parseWholeRows(std::string_view text, std::string_view fileName, const WholeRows* before) {
    const bool first = before == nullptr;
    const std::size_t mark = first && text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    RecordReader reader(text.substr(mark), fileName, true, first ? 1 : before->lines);
    // Bytes that are not UTF-8 in the piece cut short are cut away with it.
    const std::optional<int> notUtf8 = firstLineNotUtf8(text);
    WholeRows read;
    try {
        read = readRows(reader, first);
    } catch (const ResultsFileError&) {
        if (notUtf8) {
            throw reader.error(*notUtf8 + (first ? 0 : before->lines - 1), "not UTF-8 text");
        }
        throw;
    }
    if (notUtf8 && (!reader.cutLine() || *notUtf8 + (first ? 0 : before->lines - 1) < *reader.cutLine())) {
        throw reader.error(*notUtf8 + (first ? 0 : before->lines - 1), "not UTF-8 text");
    }
    read.wholeBytes += mark;
    read.cut = reader.cutLine().has_value();
    if (!first) {
        read.header = before->header;
    }
    return read;
}

} // namespace quillabee::results
