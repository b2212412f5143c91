#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/frames/frame_text.h"
#include "host/pictures/frame_png.h"
#include "services/host.h"

namespace quillabee::host {

// Whole or not at all, as every file the program writes. Throws FileError.
void writeTextFile(const std::filesystem::path& path, std::string_view content);

// True for the names of dump files, NNNN.txt and NNNN.png.
bool isDumpName(const std::filesystem::path& name);

// Writes DIR/0001.txt and DIR/0001.png, then 0002 ..., one pair at each hold point, up to 9999.
class DumpWriter {
public:
    static constexpr int kMostDumps = 9999;

    // Creates the directory if it is missing, and refuses one that already holds dumps.
    // Throws FileError.
    explicit DumpWriter(std::filesystem::path directory);
    ~DumpWriter();
    DumpWriter(const DumpWriter&) = delete;
    DumpWriter& operator=(const DumpWriter&) = delete;

    // Each pair is whole once written, but reaches the disk only with sync(), once at the
    // end of the run. Throws FileError.
    void write(const Frame& frame, std::string_view what, double secondsSinceMidnight);
    void sync();

private:
    std::filesystem::path directory_;
    int count_ = 0;
    bool synced_ = true;
};

} // namespace quillabee::host
