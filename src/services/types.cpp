/*
 * Gives each screen mode its name as text; a value outside the enumeration yields "Mode320".
 */
#include "services/types.h"

namespace quillabee {

const char* screenModeName(ScreenMode mode) {
    switch (mode) {
    case ScreenMode::Mode320:
        return "Mode320";
    case ScreenMode::Mode640:
        return "Mode640";
    case ScreenMode::Mode640Mono:
        return "Mode640Mono";
    }
    return "Mode320";
}

} // namespace quillabee
