#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillabee::host {

// Whether two paths name one file: by device and inode when both exist (links followed), else
// by the path made absolute and normal, with the links that stand resolved.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// A file a run reads or writes, as an option names it.
struct FileUse {
    std::string_view option{}; // --keys, or "the display list" for an argument
    std::string path{};
    bool writes = false;
    bool standardOutputOffered = false; // "-" is standard output, no file
    // For a folder written into (--dump DIR): the names of the files it writes there.
    std::function<bool(const std::filesystem::path& name)> writesInFolder = {};
};

// The first use that would write over another one of the run (an input, or another output),
// as one line naming both options: "--sound-log 'k' would write over --keys 'k'". Nothing when
// every file written is a file of its own.
std::optional<std::string> outputOverInput(std::span<const FileUse> uses);

} // namespace quillabee::host
