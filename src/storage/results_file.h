#pragma once

#include <string>
#include <vector>

#include "results/result_row.h"
#include "results/results_csv.h"

namespace quillabee::storage {

// The rows of a results file, read within its limit. Throws results::ResultsFileError naming
// the file (and the line) for one that cannot be read, is too big or is not a results file.
std::vector<results::ResultRow> readResultsFile(const std::string& path);
// The whole text of a results file, read within its limit by the same rule, for a reader that
// keeps its rows its own way (the report). Throws results::ResultsFileError naming the file.
std::string readResultsFileText(const std::string& path);

// The results file a game adds its tests to. Each addition rewrites the whole file, what stood
// and the new rows, through the whole-or-nothing writer: a signal, a full disk or a crash
// leaves the file as it was or with the new rows whole, never with half a row.
class ResultsFile {
public:
    // Refuses, before any test is played, a file that is not a regular file, cannot be read,
    // is too big, is not a results file or cannot be written; makes a missing one, holding
    // the header. Throws results::ResultsFileError.
    explicit ResultsFile(std::string path);

    // Reads the file again (another run may have added to it) and adds `rows` after what
    // stands. Throws results::ResultsFileError, or FileError when it cannot be written.
    void append(const std::vector<results::ResultRow>& rows);

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace quillabee::storage
