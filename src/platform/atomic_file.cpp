#include "platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <string>

#include "platform/write_faults.h"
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

// This machine's name as a temporary name holds it: letters, digits and '-', anything else
// '_', so that it never holds the '.' that parts the name.
std::string machineName() {
    std::array<char, 256> buffer{};
    if (::gethostname(buffer.data(), buffer.size() - 1) != 0 || buffer[0] == '\0') {
        return "localhost";
    }
    std::string name(buffer.data());
    for (char& c : name) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        c = plain ? c : '_';
    }
    return name;
}

std::size_t nameLimit(const std::filesystem::path& folder) {
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

// "DIR/.NAME.HOST.PID-N.tmp": beside the file, hidden, saying which machine and which process
// made it, unique among the program's own, and within the folder's limit on a name however
// long NAME is (NAME is then cut short).
std::filesystem::path temporaryName(const std::filesystem::path& path) {
    static unsigned counter = 0;
    const std::string tail =
        "." + machineName() + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
    const std::filesystem::path folder = path.parent_path();
    std::string name = path.filename().string();
    name.resize(std::min(name.size(), nameLimit(folder) - 1 - std::min(tail.size(), nameLimit(folder) - 1)));
    return folder / ("." + name + tail);
}

// The process that made `entry`, when it is a temporary name of `file` made on this machine:
// ".NAME.HOST.PID-N.tmp", NAME the file's name or, where the limit cut it, its beginning.
std::optional<pid_t> makerOf(std::string_view entry, const std::string& file, const std::string& machine,
                             std::size_t limit) {
    if (!entry.starts_with('.') || !entry.ends_with(".tmp")) {
        return std::nullopt;
    }
    entry.remove_prefix(1);
    entry.remove_suffix(4);
    const std::size_t dash = entry.rfind('-');
    const std::size_t dot = entry.rfind('.', dash);
    if (dash == std::string_view::npos || dot == std::string_view::npos || dot == 0) {
        return std::nullopt;
    }
    const std::string_view pid = entry.substr(dot + 1, dash - dot - 1);
    const std::string_view counter = entry.substr(dash + 1);
    const std::string_view rest = entry.substr(0, dot);
    const std::string hostPart = "." + machine;
    if (pid.empty() || counter.empty() || pid.find_first_not_of("0123456789") != std::string_view::npos ||
        counter.find_first_not_of("0123456789") != std::string_view::npos || pid.size() > 9 ||
        !rest.ends_with(hostPart)) {
        return std::nullopt;
    }
    const std::string_view name = rest.substr(0, rest.size() - hostPart.size());
    const bool whole = name == file;
    const bool cutShort =
        !name.empty() && entry.size() + 5 == limit && std::string_view(file).starts_with(name);
    if (!whole && !cutShort) {
        return std::nullopt;
    }
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

// Removes the temporary files of `path` that processes of this machine left when they were
// killed in the middle of a write: those whose process has ended. Another machine's, or a
// running process's, are left alone.
void removeStaleTemporaries(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path();
    std::error_code error;
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
    if (error) {
        return;
    }
    const std::string machine = machineName();
    const std::string file = path.filename().string();
    const std::size_t limit = nameLimit(folder);
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::optional<pid_t> maker = makerOf(name, file, machine, limit);
        if (maker && *maker != ::getpid() && ::kill(*maker, 0) != 0 && errno == ESRCH) {
            ::unlink(entry.path().c_str());
        }
    }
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

AtomicFile::AtomicFile(std::filesystem::path path, StandardOutput standardOutput, Durability durability)
    : path_(std::move(path)), target_(writeTarget(path_, standardOutput)), durability_(durability) {
    int descriptor = -1;
    if (target_.standardOutput) {
        descriptor = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    } else if (durability_ == Durability::Each) {
        // A batch's folder is the run's own: sweeping it at every one of its files would
        // read the folder once a file.
        removeStaleTemporaries(target_.path);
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
    if (const WriteFault fault = faultAt(WriteStep::Write, target_.path); fault.error != 0) {
        std::fwrite(bytes.data(), 1, std::min(fault.bytesWritten, bytes.size()), file_);
        discard();
        fail(fault.error);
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
    const bool flushToDisk = !target_.standardOutput && durability_ == Durability::Each;
    const WriteFault fault = flushToDisk ? faultAt(WriteStep::Sync, target_.path) : WriteFault{};
    bool written =
        std::fflush(file_) == 0 && fault.error == 0 && (!flushToDisk || ::fsync(::fileno(file_)) == 0);
    int error = fault.error != 0 ? fault.error : errno;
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
    const WriteFault fault = faultAt(WriteStep::Rename, target_.path);
    if (fault.error != 0 || ::rename(temporary_.c_str(), target_.path.c_str()) != 0) {
        int error = fault.error != 0 ? fault.error : errno;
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
                         StandardOutput standardOutput, Durability durability) {
    AtomicFile file(path, standardOutput, durability);
    file.write(content);
    file.commit();
}

void syncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const WriteFault fault = faultAt(WriteStep::Sync, folder);
    const bool synced = descriptor >= 0 && fault.error == 0 && ::syncfs(descriptor) == 0;
    const int error = fault.error != 0 ? fault.error : errno;
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    if (!synced) {
        throw FileError(cannotWrite(folder) + ": " + std::strerror(error), std::strerror(error));
    }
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
