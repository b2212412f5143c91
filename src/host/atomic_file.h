#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "host/file_error.h"

namespace quillabee::host {

// A file that is whole or absent: it is written under a temporary name in the same folder,
// and only once complete and flushed to the disk is it renamed over `path`. Until then, and
// when writing fails, a file already at `path` stays as it was. Destroyed without commit()
// (a failure, an exception), the temporary file is removed. Every call throws FileError
// naming `path`, with the system's reason.
//
//     AtomicFile file(path);
//     file.write(text);       // or std::fwrite(..., file.stream())
//     file.commit();
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path path);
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

private:
    // Throws FileError with the system's reason for `error` (an errno value; 0: none).
    [[noreturn]] void fail(int error);
    void discard();

    std::filesystem::path path_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
    bool finished_ = false;
};

// Writes `content` as the whole of the file at `path`, or leaves it as it was. Throws FileError.
void writeFileAtomically(const std::filesystem::path& path, std::string_view content);

} // namespace quillabee::host
