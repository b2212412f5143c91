/*
 * Writes results as CSV and reads them back, with nine columns, or ten when the rule of judging is
 * kept. Writing sends each field through appendField, which marks and quotes it; reading takes
 * records from a RecordReader and checks them in rowOf, which throws at the first wrong field.
 * readResults hands on row by row and parseResults collects copies. parseWholeRows reads a file
 * piece by piece, where the last record may be cut short, and each call takes up the state the one
 * before returned. The text mark put on in writing is taken away in reading, so the two must
 * change together.
 */
#include "results/results_csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "results/calendar.h"
#include "results/csv_records.h"
#include "text/utf8.h"

namespace quillabee::results {

namespace {

// The order is the file format: headers are compared with it, and csvRows and rowOf use the same
// places. The judged column has to stay last, as the short form is the first nine.
constexpr std::array<std::string_view, 10> kColumns = {"ended", "name",  "mode",   "test", "place",
                                                       "word",  "typed", "result", "list", "judged"};
// The columns of every results file; the last, judged, only in some.
constexpr std::size_t kPlainColumns = 9;
constexpr std::string_view kExact = "exact";
constexpr std::string_view kCapitalsFree = "capitals-free";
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
    // The mark is added before the quotes, so that it stands inside them and is the first
    // character once a reader has taken the quotes away: =a,b is written as "'=a,b".
    std::string text = needsTextMark(field) ? "'" + std::string(field) : std::string(field);
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        out += text;
        return;
    }
    out += '"';
    // A quote inside the field is doubled, so say "hi" is written as "say ""hi""".
    for (char c : text) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

// The line of the first byte that is not UTF-8, or none.
std::optional<int> firstLineNotUtf8(std::string_view text) {
    int line = 1;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (static_cast<unsigned char>(c) < 0x80) {
            // A carriage return with a line feed after it is passed over and the line feed counts,
            // so the pair is one line; either alone is one as well. Breaks inside quoted fields
            // count too: these are lines of the text, not records.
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

// The whole field must be the number: 7x stops before the end, a leading blank is not skipped, and
// a value too large for int comes back as an error. A minus is read, but then falls below the
// lowest value, which is 1 for both callers.
std::optional<int> parseNumber(std::string_view text, int lowest, int highest) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '+' || error != std::errc() || end != text.data() + text.size() ||
        value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

// An empty text passes, so callers settle the length first.
bool isDigits(std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// YYYY-MM-DDTHH:MM:SS of a day the calendar has, followed by +HH:MM, -HH:MM or Z.
bool isTimestamp(std::string_view text) {
    // 19 characters of date and time, and then 1 for Z or 6 for an offset. Checked first, so that
    // the fixed places read below exist.
    if (text.size() != 20 && text.size() != 25) {
        return false;
    }
    constexpr std::string_view kShape = "0000-00-00T00:00:00";
    for (std::size_t k = 0; k < kShape.size(); ++k) {
        // In the shape a 0 stands for any digit, and every other character for itself.
        if (kShape[k] == '0' ? !isDigits(text.substr(k, 1)) : text[k] != kShape[k]) {
            return false;
        }
    }
    auto number = [&](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    // Hour 24 is refused, but second 60 passes, as that is how a leap second is written.
    if (!dayNumber(text.substr(0, 10)) || number(11) > 23 || number(14) > 59 || number(17) > 60) {
        return false;
    }
    std::string_view offset = text.substr(kShape.size());
    if (offset == "Z") {
        return true;
    }
    // The order of the checks matters: number may only read places already known to be digits. It
    // counts from the start of the text, so the offset's hours are at 20 and its minutes at 23.
    return offset.size() == 6 && (offset[0] == '+' || offset[0] == '-') && isDigits(offset.substr(1, 2)) &&
           offset[3] == ':' && isDigits(offset.substr(4, 2)) && number(kShape.size() + 1) <= 23 &&
           number(kShape.size() + 4) <= 59;
}

// Takes away one mark at most: 'tis is written as ''tis and comes back as 'tis.
std::string_view withoutTextMark(std::string_view field) {
    return field.starts_with('\'') ? field.substr(1) : field;
}

RowView rowOf(const Record& record, const RecordReader& reader, bool judgedColumn) {
    auto refuse = [&](const std::string& why) { return reader.error(record.line, why); };
    const std::size_t fields = record.fields.size();
    // Nine fields are accepted under a header of ten, because withRowsAdded can widen the header
    // above older rows. Ten fields under a header of nine are refused.
    if (fields != kPlainColumns && (fields != kColumns.size() || !judgedColumn)) {
        throw refuse(std::to_string(fields) + " fields, where a results row has " +
                     (judgedColumn ? "9 or 10" : std::to_string(kPlainColumns)));
    }
    std::array<std::string_view, kColumns.size()> field;
    for (std::size_t k = 0; k < fields; ++k) {
        field[k] = withoutTextMark(record.fields[k]);
    }
    RowView row;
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
    if (fields == kColumns.size()) {
        if (field[9] != kExact && field[9] != kCapitalsFree) {
            throw refuse("the rule that judged it is not exact or capitals-free");
        }
        row.capitalsFree = field[9] == kCapitalsFree;
    }
    return row;
}

// The header's columns: nine, or ten with judged.
std::string headerLine(bool judgedColumn) {
    // Has no line end, so that withRowsAdded can compare it with a file's first line; csvHeader
    // adds one.
    std::string header;
    for (std::size_t k = 0; k < (judgedColumn ? kColumns.size() : kPlainColumns); ++k) {
        header += header.empty() ? "" : ",";
        header += kColumns[k];
    }
    return header;
}

} // namespace

std::string csvHeader(bool judgedColumn) {
    return headerLine(judgedColumn) + "\r\n";
}

// Without the judged column the tenth field is left out, and with it the note that a row was
// judged capitals-free, so the caller has to choose the form to suit the rows.
std::string csvRows(const std::vector<ResultRow>& rows, bool judgedColumn) {
    std::string out;
    for (const ResultRow& row : rows) {
        const std::array<std::string, kColumns.size()> fields = {
            row.endedAt,
            row.name,
            row.mode,
            std::to_string(row.test),
            std::to_string(row.place),
            row.word,
            row.typed,
            row.right ? "right" : "wrong",
            row.list,
            std::string(row.capitalsFree ? kCapitalsFree : kExact)};
        for (std::size_t k = 0; k < (judgedColumn ? fields.size() : kPlainColumns); ++k) {
            if (k > 0) {
                out += ',';
            }
            appendField(out, fields[k]);
        }
        out += "\r\n";
    }
    return out;
}

void readResults(std::string_view text, std::string_view fileName,
                 const std::function<void(const RowView&)>& take) {
    RecordReader reader(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text,
                        fileName);
    // The whole text is checked before any row is handed on. A row refused later is different: the
    // rows before it have already gone to take, so the caller may hold part of a file when this
    // throws.
    if (std::optional<int> line = firstLineNotUtf8(text)) {
        throw reader.error(*line, "not UTF-8 text");
    }
    Record record;
    if (!reader.next(record)) {
        return;
    }
    const bool judgedColumn = record.fields.size() == kColumns.size();
    // The number of fields is checked first, because the comparison runs over all of them and must
    // not go past the end of kColumns.
    if ((record.fields.size() != kPlainColumns && !judgedColumn) ||
        !std::equal(record.fields.begin(), record.fields.end(), kColumns.begin())) {
        throw reader.error(record.line,
                           "not a results file: its first line is not the header " + headerLine(false));
    }
    while (reader.next(record)) {
        take(rowOf(record, reader, judgedColumn));
    }
}

// Returns a new text in which the old rows stay as they were. The new rows go directly behind it,
// so a text with rows must end with a line break.
std::string withRowsAdded(std::string_view text, const std::vector<ResultRow>& rows) {
    const bool capitalsFree =
        std::any_of(rows.begin(), rows.end(), [](const ResultRow& row) { return row.capitalsFree; });
    const std::size_t start = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    // A text of nothing but line breaks, with or without a byte order mark, counts as empty and is
    // replaced by a fresh header and the rows.
    if (text.find_first_not_of("\r\n", start) == std::string_view::npos) {
        return csvHeader(capitalsFree) + csvRows(rows, capitalsFree);
    }
    const std::size_t end = text.find_first_of("\r\n", start);
    const std::string_view first =
        text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    // A file that already has ten columns gets ten in each new row, even when none is
    // capitals-free.
    if (first == headerLine(true)) {
        return std::string(text) + csvRows(rows, true);
    }
    // Only the header is exchanged, and only when a new row needs the tenth column. The byte order
    // mark and the old rows of nine fields stay.
    if (capitalsFree && first == headerLine(false)) {
        return std::string(text.substr(0, start)) + headerLine(true) +
               std::string(text.substr(start + first.size())) + csvRows(rows, true);
    }
    return std::string(text) + csvRows(rows, false);
}

namespace {

// Makes strings of the row's texts, so that it can be kept while the reader goes on to the next
// record.
ResultRow ownRow(const RowView& row) {
    return ResultRow{.endedAt = std::string(row.endedAt),
                     .name = std::string(row.name),
                     .mode = std::string(row.mode),
                     .test = row.test,
                     .place = row.place,
                     .word = std::string(row.word),
                     .typed = std::string(row.typed),
                     .right = row.right,
                     .list = std::string(row.list),
                     .capitalsFree = row.capitalsFree};
}

// Whether a record is the header of nine columns or of ten.
bool isHeader(const Record& record) {
    return (record.fields.size() == kPlainColumns || record.fields.size() == kColumns.size()) &&
           std::equal(record.fields.begin(), record.fields.end(), kColumns.begin());
}

// The rows `reader` reads, after the header when `withHeader`.
WholeRows readWholeRows(RecordReader& reader, bool withHeader, bool judgedColumn) {
    WholeRows read;
    read.judgedColumn = judgedColumn;
    Record record;
    if (withHeader) {
        // No whole header could be read, which is no error here: the caller learns how far the
        // text was whole and that no rows came.
        if (!reader.next(record)) {
            read.wholeBytes = reader.wholeEnd();
            read.lines = reader.cutLine().value_or(reader.line());
            return read;
        }
        if (!isHeader(record)) {
            throw reader.error(record.line,
                               "not a results file: its first line is not the header " + headerLine(false));
        }
        read.header = true;
        read.judgedColumn = record.fields.size() == kColumns.size();
    }
    while (reader.next(record)) {
        read.rows.push_back(ownRow(rowOf(record, reader, read.judgedColumn)));
    }
    read.wholeBytes = reader.wholeEnd();
    // The line of the record cut short when there is one, else the line the reader has reached.
    // The next piece is numbered from it.
    read.lines = reader.cutLine().value_or(reader.line());
    return read;
}

} // namespace

std::vector<ResultRow> parseResults(std::string_view text, std::string_view fileName) {
    std::vector<ResultRow> rows;
    readResults(text, fileName, [&](const RowView& row) { rows.push_back(ownRow(row)); });
    return rows;
}

// Null for before means the start of a file, the only piece that may have a byte order mark and
// must have a header. Later pieces take the number of columns and their first line from the result
// before.
WholeRows parseWholeRows(std::string_view text, std::string_view fileName, const WholeRows* before) {
    const bool first = before == nullptr;
    const std::size_t mark = first && text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    const int firstLine = first ? 1 : before->lines;
    RecordReader reader(text.substr(mark), fileName, true, firstLine);
    // Bytes that are not UTF-8 in the piece cut short are cut away with it.
    std::optional<int> notUtf8 = firstLineNotUtf8(text);
    if (notUtf8) {
        *notUtf8 += firstLine - 1;
    }
    WholeRows read;
    try {
        read = readWholeRows(reader, first, first ? false : before->judgedColumn);
    } catch (const ResultsFileError&) {
        // Bytes that are not UTF-8 may be what made the record fail, so they are reported in place
        // of the error caught.
        if (notUtf8) {
            throw reader.error(*notUtf8, "not UTF-8 text");
        }
        throw;
    }
    // From the line of the cut record on, such bytes are let pass, as a character may have been
    // cut in two and its other bytes are yet to come. Before that line, or when nothing was cut,
    // they are an error.
    if (notUtf8 && (!reader.cutLine() || *notUtf8 < *reader.cutLine())) {
        throw reader.error(*notUtf8, "not UTF-8 text");
    }
    // The reader did not see the byte order mark, so it is added to make the count start at the
    // beginning of text.
    read.wholeBytes += mark;
    read.cut = reader.cutLine().has_value();
    // readWholeRows sets header only where it reads one, so it is carried on for the pieces that
    // follow.
    if (!first) {
        read.header = before->header;
        read.judgedColumn = before->judgedColumn;
    }
    return read;
}

} // namespace quillabee::results
