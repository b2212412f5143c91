#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/file_error.h"

namespace quillabee::host {

// A file that programs running at the same time add to, such as a class's results: each
// addition is made under a lock on the file (POSIX record locks, open-file-description locks
// where the system has them: local disks, and network shares that offer locks), written at
// its end, flushed to the disk, and cut away again when it could not be written whole. The
// file is opened by the rules of every written file (writeTarget in atomic_file.h) and written
// in place, so that what may be opened for writing may be added to. Every call throws
// FileError naming the file, with the reason.
class SharedFile {
public:
    // Opens the regular file `path` names (after its links) to read and to add to; with
    // `create`, a missing one is made, empty.
    SharedFile(std::filesystem::path path, bool create);
    ~SharedFile();
    SharedFile(const SharedFile&) = delete;
    SharedFile& operator=(const SharedFile&) = delete;

    // Whether this open made the file.
    bool made() const { return made_; }

    // Takes the lock on the whole file, waiting for another program's addition at most `most`:
    // between tries it sleeps, a little longer each time (from 1 ms to 50 ms), and a stop
    // signal ends the wait. Returns false, with why in `unlocked`, when the file system offers
    // no locks. Throws FileError when the wait ran out or was stopped.
    bool lock(std::chrono::milliseconds most, std::string& unlocked);

    // Whether the file system offers locks on the file, tried once without waiting (another
    // program's lock says it does); why not in `unlocked`.
    bool locksOffered(std::string& unlocked);

    // The file's length, and which file it is (a file put in its place is another).
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
    };
    Identity identity() const;

    // Whether the path still names the file this opened: a file put in its place since (a
    // game that gave the file a new header, a spreadsheet that saved it) is another, and an
    // addition must open that one instead.
    bool stillNamed() const;

    // The bytes from `offset` to the end, at most `most` of them (more: FileError).
    std::string readFrom(off_t offset, std::size_t most) const;

    // Cuts the file back to `length` bytes (a piece cut short that another left at its end).
    void cutTo(off_t length);

    // Writes `bytes` at `offset`, the file's end, and flushes them to the disk. When that
    // fails (a full disk, a disk error), the file is cut back to `offset` before the throw.
    void addAt(off_t offset, std::string_view bytes);

    const std::filesystem::path& path() const { return path_; }

private:
    [[noreturn]] void fail(int error) const;
    // Tries the lock once: 0 when it is held, else the errno value.
    int tryLock();

    std::filesystem::path path_;
    std::filesystem::path target_;
    int descriptor_ = -1;
    bool made_ = false;
    int lockCommand_ = 0; // the fcntl command the lock was taken with, 0 while none is held
};

} // namespace quillabee::host
