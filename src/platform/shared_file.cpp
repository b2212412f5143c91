/*
 * Opens a regular file that several programs add to, and offers the locked, flushed and undoable
 * writes such an addition is made of. The constructor settles which file is open, and from then on
 * the work goes through that one descriptor, with only stillNamed going back to the path. The
 * methods do not check for the lock themselves: a caller takes it with lock, then works out where
 * the file ends, and only then calls cutTo or addAt. The lock lasts until the object is destroyed.
 * Errors of the system leave through fail, as a FileError.
 */
#include "platform/shared_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/atomic_file.h"
#include "platform/bounded_input.h"
#include "platform/stop_signals.h"
#include "platform/write_faults.h"

namespace quillabee::host {

namespace {

// A lock on the whole file, for writing.
struct flock wholeFile(short type) {
    // The braces also zero l_pid, which the open-file-description commands demand.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    // A length of 0 reaches to the end of the file however far it grows, so bytes added under the
    // lock are covered too.
    lock.l_len = 0;
    return lock;
}

// Whether the lock failed because the file system does not lock, not because another holds it.
bool locksUnsupported(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS;
}

} // namespace

SharedFile::SharedFile(std::filesystem::path path, bool create) : path_(std::move(path)) {
    const WriteTarget target = writeTarget(path_, StandardOutput::Refused);
    target_ = target.path;
    if (!target.exists && create) {
        // Made only when no other program made it first; then theirs is opened.
        descriptor_ = ::open(target_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        made_ = descriptor_ >= 0;
        // EEXIST means another program made the file in between: the descriptor stays -1, made_
        // stays false, and the open below takes the file that is there.
        if (descriptor_ < 0 && errno != EEXIST) {
            fail(errno);
        }
    }
    if (descriptor_ < 0) {
        // Without waiting on a FIFO put in the file's place since it was looked at; what was
        // opened is looked at again.
        descriptor_ = ::open(target_.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
        if (descriptor_ < 0) {
            fail(errno);
        }
    }
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) {
        fail(errno);
    }
    // Checked on the descriptor and not on the path, so the answer holds for the very file that
    // was opened.
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor_);
        descriptor_ = -1;
        const std::string why = "it is not a regular file";
        throw FileError(cannotWrite(path_) + ": " + why, why);
    }
    ::fcntl(descriptor_, F_SETFL, ::fcntl(descriptor_, F_GETFL) & ~O_NONBLOCK);
}

SharedFile::~SharedFile() {
    if (lockCommand_ != 0) {
        // Given back with the command that took it, because the two kinds of lock have different
        // owners and one does not release the other.
        struct flock unlock = wholeFile(F_UNLCK);
        ::fcntl(descriptor_, lockCommand_, &unlock);
    }
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

int SharedFile::tryLock() {
    // A fault set by a test is returned like an errno value, so lock and locksOffered treat it as
    // the system's own answer.
    if (const int error = faultAt(WriteStep::Lock, target_).error; error != 0) {
        return error;
    }
#ifdef F_OFD_SETLK
    // Held by the open file, not by the process: no other open of the file in this process
    // can let it go. An older system refuses the command (EINVAL): then a process's lock.
    struct flock ofd = wholeFile(F_WRLCK);
    if (::fcntl(descriptor_, F_OFD_SETLK, &ofd) == 0) {
        lockCommand_ = F_OFD_SETLK;
        return 0;
    }
    // Only EINVAL goes on to the process's lock. A lock held by another comes back from here as it
    // is, for the caller to wait on.
    if (errno != EINVAL) {
        return errno;
    }
#endif
    struct flock lock = wholeFile(F_WRLCK);
    if (::fcntl(descriptor_, F_SETLK, &lock) == 0) {
        lockCommand_ = F_SETLK;
        return 0;
    }
    return errno;
}

bool SharedFile::lock(std::chrono::milliseconds most, std::string& unlocked) {
    const auto giveUp = std::chrono::steady_clock::now() + most;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        // The try comes before the look at the clock, so even a wait of 0 ms gets one attempt.
        const int error = tryLock();
        if (error == 0) {
            return true;
        }
        if (locksUnsupported(error)) {
            unlocked = std::strerror(error);
            return false;
        }
        // POSIX lets a held lock be reported as either EAGAIN or EACCES, and EINTR says nothing
        // about the lock; these three are tried again, while other errors end the wait at once.
        if (error != EAGAIN && error != EACCES && error != EINTR) {
            fail(error);
        }
        if (stopSignal() != 0) {
            const std::string why = "stopped while waiting for another program to add to it";
            throw FileError(cannotWrite(path_) + ": " + why, why);
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            // Whole seconds are given as such: 2000 ms reads "2 s", 1500 ms reads "1500 ms".
            const std::string why = "another program held it locked for more than " +
                                    (most.count() % 1000 == 0 ? std::to_string(most.count() / 1000) + " s"
                                                              : std::to_string(most.count()) + " ms");
            throw FileError(cannotWrite(path_) + ": " + why, why);
        }
        std::this_thread::sleep_for(pause);
        // The pauses run 1, 2, 4, 8, 16, 32 and then 50 ms each.
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

// A try that succeeds leaves the lock held until the object is destroyed. Errors other than those
// of locksUnsupported count as locks being offered.
bool SharedFile::locksOffered(std::string& unlocked) {
    const int error = tryLock();
    if (locksUnsupported(error)) {
        unlocked = std::strerror(error);
        return false;
    }
    return true;
}

SharedFile::Identity SharedFile::identity() const {
    struct stat status {};
    // Asked of the descriptor, so the size and inode stay those of the opened file even after its
    // name has gone to another.
    if (::fstat(descriptor_, &status) != 0) {
        fail(errno);
    }
    return Identity{.device = status.st_dev, .inode = status.st_ino, .size = status.st_size};
}

bool SharedFile::stillNamed() const {
    struct stat named {};
    const Identity opened = identity();
    // A path that no longer leads anywhere gives false, like one that leads to another file.
    return ::stat(target_.c_str(), &named) == 0 && named.st_dev == opened.device &&
           named.st_ino == opened.inode;
}

std::string SharedFile::readFrom(off_t offset, std::size_t most) const {
    std::string bytes;
    std::string buffer(65536, '\0');
    for (;;) {
        // pread takes its own offset and leaves the descriptor's position alone, so reads and
        // additions do not disturb each other.
        const ssize_t got = ::pread(descriptor_, buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            fail(errno);
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
        offset += got;
        // Exactly `most` bytes still pass; one more throws, and no shortened text is returned.
        if (bytes.size() > most) {
            const std::string why = "it is longer than " + sizeText(most);
            throw FileError(cannotWrite(path_) + ": " + why, why);
        }
    }
}

void SharedFile::cutTo(off_t length) {
    if (::ftruncate(descriptor_, length) != 0) {
        fail(errno);
    }
}

void SharedFile::addAt(off_t offset, std::string_view bytes) {
    int error = 0;
    off_t at = offset;
    const WriteFault fault = faultAt(WriteStep::Write, target_);
    if (fault.error != 0) {
        // With a fault of 10 bytes on an addition of 40, ten reach the file, the loop below is
        // skipped, and the cut at the end has something real to undo.
        const std::size_t first = std::min(fault.bytesWritten, bytes.size());
        [[maybe_unused]] const ssize_t ignored = ::pwrite(descriptor_, bytes.data(), first, at);
        error = fault.error;
    }
    // One write, as a rule, for the whole addition.
    while (error == 0 && !bytes.empty()) {
        const ssize_t written = ::pwrite(descriptor_, bytes.data(), bytes.size(), at);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes is turned into EIO, as trying it again could go on without end.
        if (written <= 0) {
            error = written < 0 ? errno : EIO;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        // After a short write the rest follows on: 30 of 100 bytes written at 500 leaves 70 for
        // 530.
        at += written;
    }
    if (error == 0) {
        error = faultAt(WriteStep::Sync, target_).error;
        if (error == 0 && ::fsync(descriptor_) != 0) {
            // Kept in `error` before the cut, whose own calls may change errno; the throw then
            // names the first failure.
            error = errno;
        }
    }
    if (error != 0) {
        // Nothing of a failed addition stays: the file ends where it ended before.
        [[maybe_unused]] const int cut = ::ftruncate(descriptor_, offset);
        ::fsync(descriptor_);
        fail(error);
    }
}

void SharedFile::fail(int error) const {
    const std::string reason = std::strerror(error);
    throw FileError(cannotWrite(path_) + ": " + reason, reason);
}

} // namespace quillabee::host
