#include "support/temporary_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace quillabee::testing {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory(const std::string& name, const fs::path& base) {
    std::string pattern = (base / ("quillabee-" + name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
    }
    path_ = pattern;
    // As a folder made by mkdir is: others may read it (some drills run as another user).
    fs::permissions(path_,
                    fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    fs::perm_options::add);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    // A test may leave a file or folder it cannot write to: made writable again, then removed.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

} // namespace quillabee::testing
