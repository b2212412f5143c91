#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/shared_file.h"
#include "results/result_row.h"
#include "results/results_csv.h"

namespace quillabee::storage {

// The rows of a results file, read within its limit. A last row cut short (a game stopped
// while adding it) is no row and is left out; `cutShort`, when given, is then told the line it
// began on. Throws results::ResultsFileError naming the file (and the line) for one that cannot
// be read, is too big or is not a results file.
std::vector<results::ResultRow> readResultsFile(const std::string& path, int* cutShort = nullptr);
// The whole text of a results file, read within its limit by the same rule, for a reader that
// keeps its rows its own way (the report): up to the end of its last whole row, `cutShort` told
// as above. Throws results::ResultsFileError naming the file.
std::string readResultsFileText(const std::string& path, int* cutShort = nullptr);

// A results file nearer its limit than this is told at start: about 1,500 tests of ten words.
inline constexpr std::size_t kResultsNearLimitBytes = 1024 * 1024;
// How long an addition waits for another game's to end.
inline constexpr std::chrono::seconds kResultsLockWait{30};

// The results file a game adds its tests to, which other games may be adding to at the same
// moment. It is read whole once, at start. Each addition takes the lock on the file, reads
// only what other games added since, cuts away a last row cut short, and writes the new rows
// at the end, flushed to the disk: a full disk or a disk error cuts them away again, and a
// crash or the power cut leaves at most a last row cut short, which the next reader leaves out
// and the next addition cuts away. What stood is never written again.
class ResultsFile {
public:
    // Refuses, before any test is played, a file that is not a regular file, cannot be read,
    // is too big, is not a results file or cannot be written (opened as each addition opens
    // it); makes a missing one, holding the header. An addition waits at most `lockWait` for
    // another game's. Throws results::ResultsFileError.
    explicit ResultsFile(std::string path, std::chrono::milliseconds lockWait = kResultsLockWait);

    // What the game says at start about the file: a row cut short left out, a file near its
    // limit, a file system that cannot lock it. Each a sentence without the program's name.
    const std::vector<std::string>& notices() const { return notices_; }

    // The rows read at start, handed over once (for the words due).
    std::vector<results::ResultRow> takeRows() { return std::move(rows_); }

    // Adds `rows` after what stands, under the lock. Throws results::ResultsFileError for a
    // file that is no longer a results file or would pass its limit, or host::FileError when it
    // cannot be written (a full disk, the lock held too long by another).
    void append(const std::vector<results::ResultRow>& rows);

    const std::string& path() const { return path_; }

private:
    void appendLocked(host::SharedFile& file, const std::vector<results::ResultRow>& rows);
    void addJudgedColumn(host::SharedFile& file, std::size_t wholeBytes,
                         const std::vector<results::ResultRow>& rows);

    std::string path_;
    std::vector<results::ResultRow> rows_;
    std::vector<std::string> notices_;
    results::WholeRows known_; // where the whole rows end, as this game last saw the file
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::chrono::milliseconds lockWait_;
    bool locks_ = true;
};

} // namespace quillabee::storage
