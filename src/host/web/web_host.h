#pragma once

#include <memory>

#include "services/host.h"

namespace quillabee::host {

// The browser host: the picture goes to the page's canvas, keys come from its key events,
// sound goes to Web Audio, and every wait sleeps in the browser's event loop.
std::unique_ptr<Host> makeWebHost();

} // namespace quillabee::host
