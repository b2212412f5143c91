/*
 * Replaces a file by filling a temporary file beside it and renaming that into place, since a
 * rename cannot cross file systems. Once the temporary file exists, a failing step skips the later
 * ones, and the error it left is returned as text.
 */
#include "host/whole_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace quillabee::host {

namespace {

std::string reason(int error) {
    return std::strerror(error);
}

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        // A write may take only part of the content; the loop drops that part and goes on, and a
        // call cut short by a signal is repeated.
        ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::optional<std::string> replaceWholeFile(const std::string& path, std::string_view content) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        return std::string("it is a folder");
    }
    std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    // For words/list.txt the pattern is words/.list.txt.XXXXXX, whose last six characters mkstemp
    // fills in.
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        return reason(errno);
    }
    // mkstemp makes the file readable by its owner alone; a word list is an ordinary file.
    ::fchmod(fd, 0644);
    bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    // Kept before close, which can overwrite errno.
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(name.data(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(name.data());
        return reason(error);
    }
    return std::nullopt;
}

} // namespace quillabee::host
