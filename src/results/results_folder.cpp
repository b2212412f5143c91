/*
 * Tells results files from others by the name's ending and by the first line, which goes through
 * the same reader that takes in whole files.
 */
#include "results/results_folder.h"

#include <string>

#include "results/results_csv.h"

namespace quillabee::results {

bool isResultsFileName(std::string_view name) {
    constexpr std::string_view kEnd = ".csv";
    // A bare ".csv" is refused too, and the subtraction below cannot wrap.
    if (name.size() <= kEnd.size()) {
        return false;
    }
    const std::string_view end = name.substr(name.size() - kEnd.size());
    for (std::size_t k = 0; k < kEnd.size(); ++k) {
        const char c = end[k] >= 'A' && end[k] <= 'Z' ? static_cast<char>(end[k] - 'A' + 'a') : end[k];
        if (c != kEnd[k]) {
            return false;
        }
    }
    return true;
}

bool beginsWithResultsHeader(std::string_view start) {
    const std::size_t end = start.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        return false;
    }
    // The header alone, read by the one rule every reader of results files keeps.
    const std::string header = std::string(start.substr(0, end)) + "\r\n";
    try {
        bool anyRow = false;
        readResults(header, "", [&](const RowView&) { anyRow = true; });
        // No error is not enough: the line must hold more than a byte-order mark and line ends to
        // count as a header.
        return !anyRow && header.find_first_not_of("\xEF\xBB\xBF\r\n") != std::string::npos;
    } catch (const ResultsFileError&) {
        return false;
    }
}

} // namespace quillabee::results
