#pragma once

#include <optional>
#include <string>

#include "setup/command_line.h"

namespace quillabee::host {

// Why the command line's outputs cannot be written: one of them is the same file as an input
// of the run (the word list, the results, the key script) or as another output. --results is
// read and written both. Nothing when each output is a file of its own.
std::optional<std::string> outputOverInput(const CommandLine& line);

} // namespace quillabee::host
