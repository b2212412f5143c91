/*
 * Turns a list of paths into the results files they stand for. A path that is not a folder passes
 * through unchecked; a folder is listed one level deep, its entries picked by name, sorted, then
 * tested by file type and first bytes. Entries that fail those tests are noted with a reason and
 * do not stop the rest, while a folder that cannot be listed or yields no file throws.
 */
#include "storage/results_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/bounded_input.h"
#include "results/results_csv.h"
#include "results/results_folder.h"
#include "text/quoted_input.h"

namespace quillabee::storage {

namespace {

// The first bytes of a file, enough for its first line; none when it cannot be read.
std::optional<std::string> beginningOf(const std::string& path) {
    // The path was checked before this open and may name a pipe by now; O_NONBLOCK keeps the open
    // from waiting for a writer.
    const host::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        return std::nullopt;
    }
    try {
        host::DescriptorSource source(file.get(), path);
        std::string start(results::kHeaderLookBytes, '\0');
        std::size_t filled = 0;
        // One read may give fewer bytes than asked for, so reading goes on until the buffer is
        // full or a read of 0 marks the end.
        while (filled < start.size()) {
            const std::size_t got = source.read(start.data() + filled, start.size() - filled);
            if (got == 0) {
                break;
            }
            filled += got;
        }
        // Drops the zero padding of a shorter file, so the header check sees only bytes that were
        // read.
        start.resize(filled);
        return start;
    } catch (const host::InputError&) {
        return std::nullopt;
    }
}

bool isFolder(const std::string& path) {
    struct stat status {};
    // A missing path gives false too, so resultsFilesOf keeps it as a file. stat follows links: a
    // link to a folder counts as one.
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

FolderOfResults resultsFilesIn(const std::string& folder) {
    FolderOfResults found;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    std::vector<std::filesystem::path> names;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path& path = entries->path();
        if (results::isResultsFileName(path.filename().string())) {
            names.push_back(path);
        }
    }
    // A failure to open or to advance ends the loop and lands here; names gathered before it are
    // dropped rather than returned as a partial list.
    if (error) {
        throw results::ResultsFileError("results folder " + quotedName(folder) +
                                        ": cannot read it: " + error.message());
    }
    std::sort(names.begin(), names.end());
    for (const std::filesystem::path& path : names) {
        struct stat status {};
        const std::string name = path.string();
        if (::stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            found.passedOver.push_back(quotedName(name) + ": not a regular file");
            continue;
        }
        const std::optional<std::string> start = beginningOf(name);
        if (!start) {
            found.passedOver.push_back(quotedName(name) + ": cannot read it: " + std::strerror(errno));
        } else if (!results::beginsWithResultsHeader(*start)) {
            found.passedOver.push_back(quotedName(name) + ": its first line is not the results header");
        } else {
            found.files.push_back(name);
        }
    }
    return found;
}

std::vector<std::string> resultsFilesOf(const std::vector<std::string>& arguments,
                                        std::vector<std::string>& passedOver) {
    std::vector<std::string> files;
    for (const std::string& argument : arguments) {
        if (!isFolder(argument)) {
            files.push_back(argument);
            continue;
        }
        FolderOfResults folder = resultsFilesIn(argument);
        passedOver.insert(passedOver.end(), folder.passedOver.begin(), folder.passedOver.end());
        // The reasons are handed over before this throw, so the caller's list holds them even when
        // the folder is refused.
        if (folder.files.empty()) {
            throw results::ResultsFileError("results folder " + quotedName(argument) +
                                            ": it holds no results file (a .csv file whose first line "
                                            "is the results header)");
        }
        files.insert(files.end(), folder.files.begin(), folder.files.end());
    }
    return files;
}

} // namespace quillabee::storage
