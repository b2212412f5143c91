#include "storage/results_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/atomic_file.h"
#include "platform/bounded_input.h"
#include "platform/file_error.h"
#include "platform/shared_file.h"
#include "text/quoted_input.h"

namespace quillabee::storage {

using host::DescriptorSource;
using host::FileDescriptor;
using host::FileError;
using host::InputError;
using host::readAtMost;
using host::SharedFile;
using host::sizeText;
using results::kResultsLimitBytes;

namespace {

results::ResultsFileError refusal(const std::string& path, const std::string& why) {
    return results::ResultsFileError("results file " + quotedName(path) + ": " + why);
}

std::string tooBig() {
    return "it is longer than " + sizeText(kResultsLimitBytes);
}

// What a path names before it is read: a missing file is none; a folder, and with
// `mustBeRegular` anything but a regular file, is refused.
bool exists(const std::string& path, bool mustBeRegular) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT && mustBeRegular) {
            return false;
        }
        throw refusal(path, std::string("cannot read it: ") + std::strerror(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        throw refusal(path, "it is a folder, not a file");
    }
    if (mustBeRegular && !S_ISREG(status.st_mode)) {
        throw refusal(path, "it is not a regular file");
    }
    return true;
}

results::WholeRows parsed(const std::string& path, std::string_view text,
                          const results::WholeRows* before = nullptr) {
    try {
        return results::parseWholeRows(text, quotedName(path), before);
    } catch (const results::ResultsFileError& error) {
        throw results::ResultsFileError(std::string("results file ") + error.what());
    }
}

std::string cutShortNotice(const std::string& path, int line) {
    return "results file " + quotedName(path) + ":" + std::to_string(line) +
           ": its last row is cut short (a game was stopped while adding it); it is left out";
}

} // namespace

namespace {

std::string readText(const std::string& path) {
    if (!exists(path, false)) {
        return {};
    }
    try {
        // A named pipe is refused before it is read, rather than waited on.
        const FileDescriptor file = host::openInputFile(path, "it");
        if (file.get() < 0) {
            throw refusal(path, std::string("cannot read it: ") + std::strerror(errno));
        }
        DescriptorSource source(file.get(), "it");
        return readAtMost(source, kResultsLimitBytes, "it");
    } catch (const InputError& error) {
        throw refusal(path, error.what());
    }
}

} // namespace

std::vector<results::ResultRow> readResultsFile(const std::string& path, int* cutShort) {
    results::WholeRows read = parsed(path, readText(path));
    if (read.cut && cutShort != nullptr) {
        *cutShort = read.lines;
    }
    return std::move(read.rows);
}

std::string readResultsFileText(const std::string& path, int* cutShort) {
    std::string text = readText(path);
    // Every row a game writes ends with its line end: only a text that does not is read
    // through here for where its whole rows end.
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') {
        const results::WholeRows read = parsed(path, text);
        if (read.cut) {
            text.resize(read.wholeBytes);
            if (cutShort != nullptr) {
                *cutShort = read.lines;
            }
        }
    }
    return text;
}

ResultsFile::ResultsFile(std::string path, std::chrono::milliseconds lockWait)
    : path_(std::move(path)), lockWait_(lockWait) {
    exists(path_, true);
    try {
        // Opened as every addition opens it: what cannot be added to is refused now.
        SharedFile file(path_, true);
        const SharedFile::Identity identity = file.identity();
        if (static_cast<std::size_t>(identity.size) > kResultsLimitBytes) {
            throw refusal(path_, tooBig());
        }
        std::string text = file.readFrom(0, kResultsLimitBytes);
        known_ = parsed(path_, text);
        text = {};
        rows_ = std::move(known_.rows);
        known_.rows.clear();
        device_ = identity.device;
        inode_ = identity.inode;
        if (known_.cut) {
            notices_.push_back(cutShortNotice(path_, known_.lines) + ", and the next test kept cuts it away");
        }
        std::string unlocked;
        locks_ = file.locksOffered(unlocked);
        if (!locks_) {
            notices_.push_back("results file " + quotedName(path_) + " cannot be locked (" + unlocked +
                               "): another game adding a test to it at the same moment could lose one");
        }
        if (kResultsLimitBytes - static_cast<std::size_t>(identity.size) < kResultsNearLimitBytes) {
            notices_.push_back("results file " + quotedName(path_) + " holds " +
                               std::to_string(identity.size / 1024) + " KB of its limit of " +
                               sizeText(kResultsLimitBytes) +
                               ": start a new results file (another --results FILE) before it is full; a "
                               "test that would pass the limit is not kept");
        }
    } catch (const FileError& error) {
        throw refusal(path_, "cannot write it: " + (error.reason().empty() ? error.what() : error.reason()));
    }
    if (!known_.header) {
        // A new or empty file holds the header at once.
        try {
            append({});
        } catch (const FileError& error) {
            throw refusal(path_,
                          "cannot write it: " + (error.reason().empty() ? error.what() : error.reason()));
        }
    }
}

void ResultsFile::append(const std::vector<results::ResultRow>& rows) {
    // A game that waited for the lock while another put a new file in this one's place (to
    // give it the judged column) adds to the new file.
    constexpr int kMostReopenings = 8;
    for (int opening = 1;; ++opening) {
        SharedFile file(path_, false);
        std::string unlocked;
        if (locks_) {
            file.lock(lockWait_, unlocked);
        }
        if (file.stillNamed() || opening == kMostReopenings) {
            appendLocked(file, rows);
            return;
        }
    }
}

void ResultsFile::appendLocked(SharedFile& file, const std::vector<results::ResultRow>& rows) {
    const SharedFile::Identity now = file.identity();
    // What other games added since this one last saw the file; all of it when another file
    // stands in its place or it was cut shorter.
    const bool same = now.device == device_ && now.inode == inode_ && known_.header &&
                      now.size >= static_cast<off_t>(known_.wholeBytes);
    const std::size_t from = same ? known_.wholeBytes : 0;
    if (static_cast<std::size_t>(now.size) > kResultsLimitBytes) {
        throw refusal(path_, tooBig());
    }
    const std::string added = file.readFrom(static_cast<off_t>(from), kResultsLimitBytes - from);
    results::WholeRows seen = parsed(path_, added, same ? &known_ : nullptr);
    seen.rows.clear();
    const std::size_t end = from + seen.wholeBytes;
    if (static_cast<off_t>(end) < now.size) {
        // A row cut short by a game stopped in the middle of its addition.
        file.cutTo(static_cast<off_t>(end));
    }
    const bool capitalsFree =
        std::any_of(rows.begin(), rows.end(), [](const results::ResultRow& row) { return row.capitalsFree; });
    if (capitalsFree && seen.header && !seen.judgedColumn) {
        addJudgedColumn(file, end, rows);
        return;
    }
    const bool judged = seen.header ? seen.judgedColumn : capitalsFree;
    const std::string addition =
        (seen.header ? "" : results::csvHeader(judged)) + results::csvRows(rows, judged);
    // Nothing is written that the programs would then refuse to read.
    results::WholeRows after = parsed(path_, addition, seen.header ? &seen : nullptr);
    if (after.cut || after.rows.size() != rows.size()) {
        throw refusal(path_, "the test's rows would not read back");
    }
    if (end + addition.size() > kResultsLimitBytes) {
        throw refusal(path_, "the test would take it past its limit of " + sizeText(kResultsLimitBytes) +
                                 "; start a new results file (another --results FILE)");
    }
    file.addAt(static_cast<off_t>(end), addition);
    known_ = std::move(after);
    known_.rows.clear();
    known_.wholeBytes = end + addition.size();
    known_.header = true;
    device_ = now.device;
    inode_ = now.inode;
}

// The first row judged without regard to capitals gives a file of nine columns the header of
// ten: the file's whole rows and the new ones are written anew, whole or not at all, while
// this game holds the lock on the file that stood.
void ResultsFile::addJudgedColumn(SharedFile& file, std::size_t wholeBytes,
                                  const std::vector<results::ResultRow>& rows) {
    const std::string text = file.readFrom(0, kResultsLimitBytes).substr(0, wholeBytes);
    const std::string written = results::withRowsAdded(text, rows);
    if (written.size() > kResultsLimitBytes) {
        throw refusal(path_, "the test would take it past its limit of " + sizeText(kResultsLimitBytes) +
                                 "; start a new results file (another --results FILE)");
    }
    host::writeFileAtomically(path_, written);
    known_ = parsed(path_, written);
    known_.rows.clear();
    struct stat status {};
    if (::stat(path_.c_str(), &status) == 0) {
        device_ = status.st_dev;
        inode_ = status.st_ino;
    }
}

} // namespace quillabee::storage
