#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/host.h"
#include "speech/speech_worker.h"

namespace quillabee::host {

class DesktopMessages;

struct SdlHostOptions {
    bool fullScreen = true; // false: a window sized to fit the desktop
    // Where the host tells what goes wrong (a voice that cannot be found), shown in a box
    // above the window; standard error alone without it.
    DesktopMessages* messages = nullptr;
};

// Opens the window and the sound device. Throws std::runtime_error when there is no display
// to open a window on; with no sound device the game runs silent and says so on stderr.
// With `speech` words are said aloud in that voice, at that speed.
std::unique_ptr<Host> makeSdlHost(const SdlHostOptions& options,
                                  const std::optional<SpeechSetup>& speech = std::nullopt);

} // namespace quillabee::host
