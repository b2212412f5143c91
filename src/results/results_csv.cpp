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

std::string_view withoutTextMark(std::string_view field) {
    return field.starts_with('\'') ? field.substr(1) : field;
}

RowView rowOf(const Record& record, const RecordReader& reader) {
    auto refuse = [&](const std::string& why) { return reader.error(record.line, why); };
    if (record.fields.size() != kColumns.size()) {
        throw refuse(std::to_string(record.fields.size()) + " fields, where a results row has " +
                     std::to_string(kColumns.size()));
    }
    std::array<std::string_view, kColumns.size()> field;
    for (std::size_t k = 0; k < field.size(); ++k) {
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

void readResults(std::string_view text, std::string_view fileName,
                 const std::function<void(const RowView&)>& take) {
    RecordReader reader(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text,
                        fileName);
    if (std::optional<int> line = firstLineNotUtf8(text)) {
        throw reader.error(*line, "not UTF-8 text");
    }
    Record record;
    if (!reader.next(record)) {
        return;
    }
    if (record.fields.size() != kColumns.size() ||
        !std::equal(kColumns.begin(), kColumns.end(), record.fields.begin())) {
        throw reader.error(record.line, "not a results file: its first line is not the header " +
                                            csvHeader().substr(0, csvHeader().size() - 2));
    }
    while (reader.next(record)) {
        take(rowOf(record, reader));
    }
}

std::vector<ResultRow> parseResults(std::string_view text, std::string_view fileName) {
    std::vector<ResultRow> rows;
    readResults(text, fileName, [&](const RowView& row) {
        rows.push_back(ResultRow{.endedAt = std::string(row.endedAt),
                                 .name = std::string(row.name),
                                 .mode = std::string(row.mode),
                                 .test = row.test,
                                 .place = row.place,
                                 .word = std::string(row.word),
                                 .typed = std::string(row.typed),
                                 .right = row.right,
                                 .list = std::string(row.list)});
    });
    return rows;
}

} // namespace quillabee::results
