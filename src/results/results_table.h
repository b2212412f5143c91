#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "results/result_row.h"
#include "results/results_csv.h"
#include "results/text_pool.h"

namespace quillabee::results {

enum class TestMode : std::uint8_t { Final, Practice, Unseen };

// "final", "practice" or "unseen".
std::string_view modeName(TestMode mode);

// One row of a results file as the report and the due rule read it: its texts by number.
struct TableRow {
    long long instant = 0; // when the test ended, seconds since 1970 in UTC
    std::int32_t day = 0;  // the date as written (the local one of its offset), as a day number
    TextId endedAt = 0;
    TextId name = 0;
    TextId word = 0;
    TextId typed = 0;
    TextId list = 0;
    std::int32_t test = 0;
    std::uint8_t place = 0;
    TestMode mode = TestMode::Final;
    bool right = false;
};

// The rows of one or more results files, in the order they were added, with each text kept once.
class ResultsTable {
public:
    // Adds the rows of a whole results file's text, or none of them: throws ResultsFileError as
    // parseResults does (results_csv.h).
    void addFile(std::string_view text, std::string_view fileName);
    void add(const std::vector<ResultRow>& rows);
    void add(const RowView& row);
    void clear();

    const std::vector<TableRow>& rows() const { return rows_; }
    std::string_view text(TextId id) const { return texts_.text(id); }
    // One more than the highest text number.
    std::size_t textCount() const { return texts_.size(); }

private:
    TextPool texts_;
    std::vector<TableRow> rows_;
};

} // namespace quillabee::results
