#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillabee::package {

// What a pupil is given: the page alone, a SCORM package for a learning platform, or an HTML5
// app zip for Kolibri.
enum class PackageKind { PupilPage, Scorm1_2, Scorm2004, Kolibri };

// A text percent-encoded as the page's options are (encodeURIComponent's form: all but
// letters, digits and - _ . ! ~ * ' ( )).
std::string percentEncoded(std::string_view text);
// A percent-encoded text decoded; none when a '%' is not followed by two hex digits.
std::optional<std::string> percentDecoded(std::string_view text);

// The option text of a word list file's text, as the teacher's page writes it: "speak" or
// "speak=LANG" when `speak`, "rate=N" when not 100, "results" when `results`, then
// "words=" and the list.
std::string listOptions(std::string_view listText, bool speak, std::string_view language, int rate,
                        bool results);

// The options a package's page plays with: `options` and, for a package, the list's name
// ("list=", which names the results' list and the key they are kept under), the platform
// ("scorm=1.2", "scorm=2004" or "kolibri") and the pass mark ("pass=N", when not 80).
std::string packageOptions(std::string_view options, PackageKind kind, std::string_view listName,
                           int passMark);

// The pupil's page: `page` (the one-file game, as built) with `options` written into its
// element for them. Throws std::invalid_argument for a text that is not the game's page.
std::string pupilPage(std::string_view page, std::string_view options);

// The file a pupil or a platform is given, of the page and the options: the pupil's page
// itself, or a zip holding it as index.html (with an imsmanifest.xml for SCORM, titled with
// `listName`).
std::string packageFile(PackageKind kind, std::string_view page, std::string_view options,
                        std::string_view listName, int passMark);

} // namespace quillabee::package
