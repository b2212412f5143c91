/*
 * Parses a whole results text, keeps in their order the rows whose name has the same pupilKey as
 * the one asked for, and writes those out as a new text.
 */
#include "results/pupil_rows.h"

#include <vector>

#include "results/pupil_name.h"
#include "results/results_csv.h"

namespace quillabee::results {

std::string pupilRowsText(std::string_view text, std::string_view name) {
    const std::string key = pupilKey(name);
    std::vector<ResultRow> rows;
    for (ResultRow& row : parseResults(text, "the results kept in this browser")) {
        if (pupilKey(row.name) == key) {
            rows.push_back(std::move(row));
        }
    }
    return withRowsAdded("", rows);
}

} // namespace quillabee::results
