#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillabee::host {

// What the headless host is asked for: its keys, its dumps, its sound log and the time of day.
struct HeadlessSettings {
    std::optional<std::string> keysFile; // none: the keys come from standard input
    std::optional<std::string> dumpDirectory;
    std::optional<std::string> soundLogFile;
    double startOfDaySeconds = 43200;
    // How long a text of the code page takes to say (none when the synthesiser failed on it);
    // not set: no speech. Not from the arguments: the voice is opened once they are read.
    std::function<std::optional<double>(std::string_view)> speechSeconds;
};

} // namespace quillabee::host
