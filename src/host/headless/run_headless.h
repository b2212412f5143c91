#pragma once

#include <functional>
#include <istream>
#include <ostream>

#include "host/headless/headless_settings.h"
#include "services/host.h"

namespace quillabee::host {

// Reads the key script, opens the dump directory and the sound log, and runs `program` on a
// headless host. Returns the program's exit code, 2 for a key script that cannot be read or
// parsed, 1 for a file that cannot be written. Messages go to `errors`.
int runHeadless(const HeadlessSettings& settings, const std::function<int(Host&)>& program,
                std::istream& keysIn, std::ostream& errors);

} // namespace quillabee::host
