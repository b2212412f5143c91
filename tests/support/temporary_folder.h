#pragma once

#include <filesystem>
#include <string>

namespace quillabee::testing {

// A fresh, empty folder of its own in the system's temporary folder (TMPDIR) for what one test
// makes, removed with all it holds when this goes, whether the test passed or failed.
class ScratchDirectory {
public:
    // `base`: where, when not the temporary folder (a memory file system, say).
    explicit ScratchDirectory(const std::string& name,
                              const std::filesystem::path& base = std::filesystem::temp_directory_path());
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace quillabee::testing
