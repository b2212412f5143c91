#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillabee::package {

enum class ScormVersion { V1_2, V2004 };

// A text as XML character data or an attribute's value: & < > " ' as entities.
std::string xmlEscaped(std::string_view text);

// The imsmanifest.xml of a package of one SCO: the content packaging of `version` (SCORM 1.2,
// or 2004 4th Edition), its schema and version named, one organization titled `title` with
// one item, and one SCO resource launched at files[0] that lists all `files`. `passMark` (0 to
// 100) is the 1.2 item's mastery score.
std::string imsManifest(ScormVersion version, std::string_view title, const std::vector<std::string>& files,
                        int passMark);

} // namespace quillabee::package
