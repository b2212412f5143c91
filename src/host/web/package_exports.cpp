// What the teacher's page makes for a pupil, for the page to call (page/package.js,
// page/teacher.js): the pupil's page, a SCORM package or a Kolibri app, of the page's text and
// the options; and the values the page sets on leaving a platform (page/platform.js). The
// bytes made stay valid until the next call.

#include <emscripten.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "package/package.h"
#include "package/scorm_report.h"

namespace {

std::string made;
std::string problem;

std::string_view bytesOf(const char* bytes, int length) {
    return {bytes, static_cast<std::size_t>(length)};
}

} // namespace

extern "C" {

// Makes the file of `kind` (0 the pupil's page, 1 SCORM 1.2, 2 SCORM 2004, 3 Kolibri); its
// bytes at the address returned, quillabee_package_size() long; 0 and
// quillabee_package_problem() when the page is not the game's.
EMSCRIPTEN_KEEPALIVE const char* quillabee_package_make(int kind, const char* page, int pageLength,
                                                        const char* options, int optionsLength,
                                                        const char* name, int nameLength, int passMark) {
    try {
        made = quillabee::package::packageFile(static_cast<quillabee::package::PackageKind>(kind),
                                               bytesOf(page, pageLength), bytesOf(options, optionsLength),
                                               bytesOf(name, nameLength), passMark);
        problem.clear();
        return made.data();
    } catch (const std::invalid_argument& error) {
        made.clear();
        problem = error.what();
        return nullptr;
    }
}

EMSCRIPTEN_KEEPALIVE double quillabee_package_size() {
    return static_cast<double>(made.size());
}

EMSCRIPTEN_KEEPALIVE const char* quillabee_package_problem() {
    return problem.c_str();
}

// The values set on leaving the platform of `kind` (1 SCORM 1.2, 2 SCORM 2004, 3 Kolibri)
// after `seconds` in it, as JSON [name, value] pairs.
EMSCRIPTEN_KEEPALIVE const char* quillabee_platform_leaving(int kind, double seconds) {
    using quillabee::package::Platform;
    const Platform platform = kind == 2   ? Platform::Scorm2004
                              : kind == 3 ? Platform::Kolibri
                                          : Platform::Scorm1_2;
    made = quillabee::package::valuesJson(quillabee::package::leavingValues(platform, seconds));
    return made.c_str();
}

} // extern "C"
