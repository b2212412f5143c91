#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillabee::host {

// Replaces the file at `path` with `content` as a whole: written to a temporary file in the
// same folder, flushed to the disk and renamed over it, so a reader finds the old file or the
// new one, never half of one. Returns why it failed, or nothing; on failure the old file is
// left as it was and no temporary file remains.
std::optional<std::string> replaceWholeFile(const std::string& path, std::string_view content);

} // namespace quillabee::host
