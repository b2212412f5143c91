#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "text/quoted_input.h"

namespace quillabee::host {

namespace {

// Links followed at most, as the system itself follows them (its ELOOP).
constexpr int kMostLinks = 40;

[[noreturn]] void refuse(const std::filesystem::path& path, const std::string& reason) {
    throw FileError(cannotWrite(path) + ": " + reason, reason);
}

[[noreturn]] void refuse(const std::filesystem::path& path, int error) {
    refuse(path, std::strerror(error));
}

// What a path that is not a regular file names, as a message tells it.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "it is a folder";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device, not a regular file";
    }
    if (S_ISFIFO(mode)) {
        return "it is a FIFO, not a regular file";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket, not a regular file";
    }
    return "it is not a regular file";
}

// `path` after every link it names at its end, so that the file it names is replaced in its own
// folder; a dangling link gives the file it would name. Links among the folders need no
// following: the system follows them for the temporary file as for the file.
std::filesystem::path followLinks(std::filesystem::path path) {
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        std::array<char, PATH_MAX> buffer{};
        const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0 || static_cast<std::size_t>(length) == buffer.size()) {
            refuse(path, length < 0 ? errno : ENAMETOOLONG);
        }
        const std::filesystem::path next(std::string(buffer.data(), static_cast<std::size_t>(length)));
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    refuse(path, ELOOP);
}

bool isStandardOutput(const struct stat& status) {
    struct stat output {};
    return ::fstat(STDOUT_FILENO, &output) == 0 && output.st_dev == status.st_dev &&
           output.st_ino == status.st_ino;
}

// "DIR/.NAME.PID-N.tmp": beside the file, hidden, unique among the program's own, and within
// the folder's limit on a name however long NAME is.
std::filesystem::path temporaryName(const std::filesystem::path& path) {
    static unsigned counter = 0;
    const std::string tail = "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
    const std::filesystem::path folder = path.parent_path();
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    const std::size_t most = limit > 0 ? static_cast<std::size_t>(limit) : 255;
    std::string name = path.filename().string();
    name.resize(std::min(name.size(), most - 1 - tail.size()));
    return folder / ("." + name + tail);
}

// A replacement keeps the owner of the file it replaces where the system lets it (root, or a
// group the user is in), and its mode (a list kept private stays private). The bits that give
// a program its owner's rights are kept only with that owner.
void keepModeAndOwner(const WriteTarget& target, int descriptor) {
    if (!target.exists) {
        return;
    }
    mode_t mode = target.mode & 0777;
    if (::fchown(descriptor, target.owner, target.group) == 0) {
        mode = target.mode & 07777;
    } else {
        [[maybe_unused]] const int ignored = ::fchown(descriptor, static_cast<uid_t>(-1), target.group);
    }
    ::fchmod(descriptor, mode);
}

} // namespace

std::string cannotWrite(const std::filesystem::path& path) {
    return "cannot write " + quotedName(path.string());
}

WriteTarget writeTarget(const std::filesystem::path& path, StandardOutput standardOutput) {
    WriteTarget target;
    const bool offered = standardOutput == StandardOutput::Offered;
    if (offered && path == "-") {
        target.standardOutput = true;
        return target;
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            refuse(path, errno);
        }
        target.path = followLinks(path);
        return target;
    }
    if (offered && isStandardOutput(status)) {
        target.standardOutput = true;
        return target;
    }
    if (!S_ISREG(status.st_mode)) {
        refuse(path, kindOf(status.st_mode));
    }
    target.path = followLinks(path);
    // Renaming asks only the folder; the file's own mode says whether it may be replaced.
    if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
        refuse(path, errno);
    }
    target.exists = true;
    target.mode = status.st_mode;
    target.owner = status.st_uid;
    target.group = status.st_gid;
    return target;
}

AtomicFile::AtomicFile(std::filesystem::path path, StandardOutput standardOutput)
    : path_(std::move(path)), target_(writeTarget(path_, standardOutput)) {
    int descriptor = -1;
    if (target_.standardOutput) {
        descriptor = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    }
    for (int attempt = 0; !target_.standardOutput && descriptor < 0 && attempt < 100; ++attempt) {
        temporary_ = temporaryName(target_.path);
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
    keepModeAndOwner(target_, descriptor);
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
    // whose blocks were never written. Standard output is only flushed: a pipe has no disk.
    bool written = std::fflush(file_) == 0 && (target_.standardOutput || ::fsync(::fileno(file_)) == 0);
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
    if (target_.standardOutput) {
        return;
    }
    if (temporary_.empty()) {
        fail(0);
    }
    if (::rename(temporary_.c_str(), target_.path.c_str()) != 0) {
        int error = errno;
        discard();
        fail(error);
    }
    temporary_.clear();
}

void AtomicFile::fail(int error) {
    if (error == 0) {
        throw FileError(cannotWrite(path_));
    }
    refuse(path_, error);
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

void writeFileAtomically(const std::filesystem::path& path, std::string_view content,
                         StandardOutput standardOutput) {
    AtomicFile file(path, standardOutput);
    file.write(content);
    file.commit();
}

GrowingFile::GrowingFile(std::filesystem::path path, StandardOutput standardOutput) : path_(std::move(path)) {
    const WriteTarget target = writeTarget(path_, standardOutput);
    if (target.standardOutput) {
        descriptor_ = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    } else {
        // Without waiting on a FIFO put in the file's place since it was looked at, and
        // without following a link put there; what was opened is looked at again.
        descriptor_ = ::open(target.path.c_str(),
                             O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    }
    if (descriptor_ < 0) {
        refuse(path_, errno);
    }
    struct stat status {};
    if (!target.standardOutput && (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(descriptor_);
        descriptor_ = -1;
        refuse(path_, kindOf(status.st_mode));
    }
    regular_ = !target.standardOutput;
    ::fcntl(descriptor_, F_SETFL, ::fcntl(descriptor_, F_GETFL) & ~O_NONBLOCK);
}

GrowingFile::~GrowingFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

void GrowingFile::write(std::string_view bytes) {
    const auto length = static_cast<off_t>(bytes.size());
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            const int error = written < 0 ? errno : EIO;
            if (regular_) {
                // No piece cut short at the end (a full disk takes part of one).
                [[maybe_unused]] const int ignored = ::ftruncate(descriptor_, wholeBytes_);
            }
            refuse(path_, error);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    wholeBytes_ += length;
}

} // namespace quillabee::host
