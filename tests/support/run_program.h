#pragma once

#include <filesystem>
#include <string>

#include "support/temporary_folder.h"

namespace quillabee::testing {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string errors;
};

// Runs one of the built programs with a shell command line after it, standard input from
// /dev/null unless the arguments say otherwise, and collects what it printed.
ProgramRun runBuiltProgram(const std::string& program, const std::string& arguments);

std::string readWholeFile(const std::filesystem::path& path);

// While it lives, every write past `bytes` of a file fails (EFBIG, SIGXFSZ ignored), as on a
// full disk; the limits as they were come back with its end.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long oldLimit_ = 0;
    void (*oldHandler_)(int) = nullptr;
};

} // namespace quillabee::testing
