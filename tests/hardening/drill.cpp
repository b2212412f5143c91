#include "hardening/drill.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/png_reader.h"

namespace quillabee::testing {

namespace fs = std::filesystem;

std::string programDirectory() {
    const char* other = std::getenv("QUILLABEE_DRILL_PROGRAMS");
    return other != nullptr ? other : QUILLABEE_BINARY_DIR;
}

std::string brokenFiles(const fs::path& folder) {
    std::string broken;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const fs::path& path = entry.path();
        const std::string name = path.filename().string();
        if (name.starts_with(".") || name.ends_with(".tmp")) {
            broken += name + " is a temporary file left behind\n";
        } else if (path.extension() == ".png") {
            if (readStoredPng(path).width == 0) {
                broken += name + " is not a whole PNG\n";
            }
        } else if (path.extension() == ".txt" || path.extension() == ".log") {
            const std::string text = readWholeFile(path);
            if (!text.empty() && text.back() != '\n') {
                broken += name + " does not end with a line feed\n";
            }
        }
    }
    return broken;
}

} // namespace quillabee::testing
