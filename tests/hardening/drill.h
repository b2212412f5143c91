#pragma once

#include <filesystem>
#include <string>

#include "host/run_program.h"

namespace quillabee::testing {

// Where the programs under drill are: the build's, or those in QUILLABEE_DRILL_PROGRAMS (to
// see an older build fail the drills).
std::string programDirectory();

// What is wrong with the files left in `folder` and below: a PNG that does not read whole,
// a text file that does not end with a line feed, a temporary file left behind. Empty when
// every file is whole.
std::string brokenFiles(const std::filesystem::path& folder);

} // namespace quillabee::testing
