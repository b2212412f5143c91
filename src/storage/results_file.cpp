#include "storage/results_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/atomic_file.h"
#include "platform/bounded_input.h"
#include "text/quoted_input.h"

namespace quillabee::storage {

using host::AtomicFile;
using host::DescriptorSource;
using host::FileDescriptor;
using host::FileError;
using host::InputError;
using host::readAtMost;
using host::writeFileAtomically;
using results::kResultsLimitBytes;

namespace {

results::ResultsFileError refusal(const std::string& path, const std::string& why) {
    return results::ResultsFileError("results file " + quotedName(path) + ": " + why);
}

// The whole text of the file, none when there is no file. `mustBeRegular`: a device, a pipe
// or a folder is refused at once, as a file to be written must be a file.
std::optional<std::string> readResultsText(const std::string& path, bool mustBeRegular) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT && mustBeRegular) {
            return std::nullopt;
        }
        throw refusal(path, std::string("cannot read it: ") + std::strerror(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        throw refusal(path, "it is a folder, not a file");
    }
    if (mustBeRegular && !S_ISREG(status.st_mode)) {
        throw refusal(path, "it is not a regular file");
    }
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        throw refusal(path, std::string("cannot read it: ") + std::strerror(errno));
    }
    try {
        DescriptorSource source(file.get(), "it");
        return readAtMost(source, kResultsLimitBytes, "it");
    } catch (const InputError& error) {
        throw refusal(path, error.what());
    }
}

std::vector<results::ResultRow> parsed(const std::string& path, const std::string& text) {
    try {
        return results::parseResults(text, quotedName(path));
    } catch (const results::ResultsFileError& error) {
        throw results::ResultsFileError(std::string("results file ") + error.what());
    }
}

} // namespace

std::vector<results::ResultRow> readResultsFile(const std::string& path) {
    return parsed(path, readResultsFileText(path));
}

std::string readResultsFileText(const std::string& path) {
    return readResultsText(path, false).value_or("");
}

ResultsFile::ResultsFile(std::string path) : path_(std::move(path)) {
    std::optional<std::string> text = readResultsText(path_, true);
    try {
        if (!text) {
            writeFileAtomically(path_, results::csvHeader());
            return;
        }
        parsed(path_, *text);
        if (::access(path_.c_str(), W_OK) != 0) {
            throw refusal(path_, std::string("cannot write it: ") + std::strerror(errno));
        }
        // The new file is made beside it: the folder must take one too.
        AtomicFile probe(path_);
    } catch (const FileError& error) {
        throw refusal(path_, "cannot write it: " + (error.reason().empty() ? error.what() : error.reason()));
    }
}

void ResultsFile::append(const std::vector<results::ResultRow>& rows) {
    std::string text = readResultsText(path_, true).value_or("");
    parsed(path_, text);
    // An empty file (or one of blank lines) gets its header first.
    const std::string_view mark = "\xEF\xBB\xBF";
    if (std::string_view(text).substr(text.starts_with(mark) ? mark.size() : 0).find_first_not_of("\r\n") ==
        std::string_view::npos) {
        text = results::csvHeader();
    }
    // What stood is kept byte for byte; only rows are added after it.
    writeFileAtomically(path_, text + results::csvRows(rows));
}

} // namespace quillabee::storage
