#include "host/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace quillabee::host {

namespace {

// "DIR/.NAME.PID-N.tmp": beside the file, hidden, and unique among the program's own.
std::filesystem::path temporaryName(const std::filesystem::path& path) {
    static unsigned counter = 0;
    std::string name = "." + path.filename().string() + "." + std::to_string(::getpid()) + "-" +
                       std::to_string(counter++) + ".tmp";
    return path.parent_path() / name;
}

// A file that replaces another keeps the permissions that one had (a list kept private stays
// private); a new file gets 0666 less the umask, as a file written in place would.
void keepPermissionsOf(const std::filesystem::path& path, int descriptor) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        ::fchmod(descriptor, status.st_mode & 0777);
    }
}

} // namespace

AtomicFile::AtomicFile(std::filesystem::path path) : path_(std::move(path)) {
    int descriptor = -1;
    for (int attempt = 0; descriptor < 0 && attempt < 100; ++attempt) {
        temporary_ = temporaryName(path_);
        // 0666 less the umask, as the file would have got written in place.
        descriptor = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST) {
            break;
        }
    }
    if (descriptor < 0) {
        temporary_.clear();
        fail(errno);
    }
    keepPermissionsOf(path_, descriptor);
    file_ = ::fdopen(descriptor, "wb");
    if (file_ == nullptr) {
        int error = errno;
        ::close(descriptor);
        discard();
        fail(error);
    }
}

AtomicFile::~AtomicFile() {
    discard();
}

void AtomicFile::write(std::string_view bytes) {
    if (file_ == nullptr || finished_) {
        fail(0);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        int error = errno;
        discard();
        fail(error);
    }
}

void AtomicFile::finish() {
    if (finished_) {
        return;
    }
    if (file_ == nullptr) {
        fail(0);
    }
    // On the disk before the rename, so that no crash can leave the new name on a file
    // whose blocks were never written.
    bool written = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    int error = errno;
    if (std::fclose(file_) != 0 && written) {
        written = false;
        error = errno;
    }
    file_ = nullptr;
    if (!written) {
        discard();
        fail(error);
    }
    finished_ = true;
}

void AtomicFile::commit() {
    finish();
    if (temporary_.empty()) {
        fail(0);
    }
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
        int error = errno;
        discard();
        fail(error);
    }
    temporary_.clear();
}

void AtomicFile::fail(int error) {
    throw FileError("cannot write " + path_.string(), error != 0 ? std::strerror(error) : "");
}

void AtomicFile::discard() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view content) {
    AtomicFile file(path);
    file.write(content);
    file.commit();
}

} // namespace quillabee::host
