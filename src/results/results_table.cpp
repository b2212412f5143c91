/*
 * Turns result rows into compact records that hold numbers in place of texts. Rows from a file's
 * text and rows already parsed meet in the single-row add(), which works out the time and day and
 * has texts_ number the texts. Equal texts thus share one number across files, until clear() drops
 * rows and texts together.
 */
#include "results/results_table.h"

#include "results/calendar.h"

namespace quillabee::results {

std::string_view modeName(TestMode mode) {
    switch (mode) {
    case TestMode::Final:
        return "final";
    case TestMode::Practice:
        return "practice";
    case TestMode::Unseen:
        return "unseen";
    }
    return "final";
}

void ResultsTable::add(const RowView& row) {
    // A mode that is neither of the two names tested becomes Unseen; nothing is refused here.
    const TestMode mode = row.mode == "final"      ? TestMode::Final
                          : row.mode == "practice" ? TestMode::Practice
                                                   : TestMode::Unseen;
    // A date that dayNumber cannot read becomes day 0, and place has to fit in one byte.
    rows_.push_back(
        TableRow{.instant = instantOf(row.endedAt),
                 .day = static_cast<std::int32_t>(dayNumber(row.endedAt.substr(0, 10)).value_or(0)),
                 .endedAt = texts_.idOf(row.endedAt),
                 .name = texts_.idOf(row.name),
                 .word = texts_.idOf(row.word),
                 .typed = texts_.idOf(row.typed),
                 .list = texts_.idOf(row.list),
                 .test = row.test,
                 .place = static_cast<std::uint8_t>(row.place),
                 .mode = mode,
                 .right = row.right});
}

void ResultsTable::addFile(std::string_view text, std::string_view fileName) {
    const std::size_t before = rows_.size();
    // A row takes at least 42 bytes, most 60 to 100: room for what most files hold, in one go.
    rows_.reserve(before + text.size() / 64);
    try {
        readResults(text, fileName, [this](const RowView& row) { add(row); });
    } catch (const ResultsFileError&) {
        // Rows taken before the error go again, but their texts keep their numbers in the pool.
        rows_.resize(before);
        throw;
    }
}

void ResultsTable::add(const std::vector<ResultRow>& rows) {
    rows_.reserve(rows_.size() + rows.size());
    for (const ResultRow& row : rows) {
        add(RowView{.endedAt = row.endedAt,
                    .name = row.name,
                    .mode = row.mode,
                    .test = row.test,
                    .place = row.place,
                    .word = row.word,
                    .typed = row.typed,
                    .right = row.right,
                    .list = row.list,
                    .capitalsFree = row.capitalsFree});
    }
}

void ResultsTable::clear() {
    // The rows hold numbers of this pool, so neither may be emptied without the other.
    rows_.clear();
    rows_.shrink_to_fit();
    texts_.clear();
}

} // namespace quillabee::results
