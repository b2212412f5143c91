#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "platform/file_error.h"

namespace quillabee::host {

// Whether a program lets the user name its standard output ("-", /dev/stdout) as a file to
// write. Offered, such a file is written through, as it comes, and never replaced.
enum class StandardOutput { Refused, Offered };

// When a whole-or-nothing file reaches the disk. Each: flushed to the disk before its rename
// (the default). InBatch: one of many files a run writes into a folder of its own (the headless
// host's dumps), renamed into place unflushed, and without the sweep of stale temporaries that
// every other write makes of its folder; the run syncs the folder once, at its end
// (syncFolder). A signal or kill -9 still leaves whole files only, as the rename is the last
// step; a power cut may lose the last files of a batch.
enum class Durability { Each, InBatch };

// Puts everything written into the file system that holds `folder` on the disk: the end of a
// batch. Throws FileError naming the folder, with the reason.
void syncFolder(const std::filesystem::path& folder);

// What a path to be written names, by the rules every written file follows: a link is followed
// to the file it names; anything but a regular file (a folder, a device, a FIFO, a socket) is
// refused, and so is a file the user may not write, as an editor's save refuses it; a missing
// file is to be made. Standard output, where it is offered, is taken as it is.
struct WriteTarget {
    std::filesystem::path path; // the file itself, after every link
    bool standardOutput = false;
    bool exists = false;
    // The file that stands at `path`, when it exists.
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// Throws FileError naming `path`, with the reason.
WriteTarget writeTarget(const std::filesystem::path& path, StandardOutput standardOutput);

// A file that is whole or absent: it is written under a temporary name in the same folder,
// and only once complete and flushed to the disk is it renamed over the file (after its links)
// that `path` names, with that file's mode, and its owner where the user may keep it. Until
// then, and when writing fails, a file already there stays as it was. Destroyed without commit()
// (a failure, an exception), the temporary file is removed. Every call throws FileError naming
// `path`, with the system's reason.
//
//     AtomicFile file(path);
//     file.write(text);       // or std::fwrite(..., file.stream())
//     file.commit();
//
// Standard output, where offered, is written straight through and flushed by finish().
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path path, StandardOutput standardOutput = StandardOutput::Refused,
                        Durability durability = Durability::Each);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // The open temporary file, for writers that want a stdio stream (libpng).
    std::FILE* stream() { return file_; }
    void write(std::string_view bytes);
    // Flushes the file to the disk and closes it, still under its temporary name.
    void finish();
    // Finishes the file if that is still to do, and renames it into place.
    void commit();

    const std::filesystem::path& path() const { return path_; }
    // The file that commit() replaces: `path` after its links.
    const std::filesystem::path& target() const { return target_.path; }
    bool toStandardOutput() const { return target_.standardOutput; }

private:
    // Throws FileError with the system's reason for `error` (an errno value; 0: none).
    [[noreturn]] void fail(int error);
    void discard();

    std::filesystem::path path_;
    WriteTarget target_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
    Durability durability_ = Durability::Each;
    bool finished_ = false;
};

// Writes `content` as the whole of the file at `path`, or leaves it as it was. Throws FileError.
void writeFileAtomically(const std::filesystem::path& path, std::string_view content,
                         StandardOutput standardOutput = StandardOutput::Refused,
                         Durability durability = Durability::Each);

// A file written as it goes, such as a log: the same rules as to what it may be, but it is
// emptied and written in place, so that it holds every whole piece written before the program
// ended, however it ended. Every call throws FileError naming `path`, with the system's reason.
class GrowingFile {
public:
    explicit GrowingFile(std::filesystem::path path, StandardOutput standardOutput = StandardOutput::Refused);
    ~GrowingFile();
    GrowingFile(const GrowingFile&) = delete;
    GrowingFile& operator=(const GrowingFile&) = delete;

    // Writes all of `bytes`, or throws at the first write that fails; a file then ends at
    // the last piece written whole.
    void write(std::string_view bytes);

private:
    std::filesystem::path path_;
    int descriptor_ = -1;
    bool regular_ = false;
    off_t wholeBytes_ = 0; // the file's length after the last whole piece
};

// The message of a file that cannot be written: "cannot write PATH", the path quoted.
std::string cannotWrite(const std::filesystem::path& path);

} // namespace quillabee::host
