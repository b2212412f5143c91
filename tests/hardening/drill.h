#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace quillabee::testing {

// Where the programs under drill are: the build's, or those in QUILLABEE_DRILL_PROGRAMS (to
// see an older build fail the drills).
std::string programDirectory();

// What is wrong with the files left in `folder` and below: a PNG that does not read whole,
// a text file that does not end with a line feed, a temporary file left behind. Empty when
// every file is whole.
std::string brokenFiles(const std::filesystem::path& folder);

// A drill: a shell command run in a fresh folder, the exit code it must end with, the key
// words its message must (not) hold, and what must (not) be on disk after it.
struct Drill {
    const char* name;
    // For /bin/sh in the drill's folder: {q} is quillabee, {d} quillabee-draw, {r}
    // quillabee-report, {t} the folder of the test data, {nobody} runs what follows as user
    // nobody, {keys3} is a key script that plays three whole tests.
    // The folder holds l.list (a display list), k (a key script to the name prompt) and w (one
    // that types ten words, one to ten, and then ends); $H and $R hold a results file's header
    // and a row of it.
    std::string command;
    int exitCode;
    std::vector<std::string> said;   // in standard error
    std::vector<std::string> unsaid; // nowhere in standard error
    std::vector<std::string> present;
    std::vector<std::string> absent;
    // Run as root in a mount namespace of its own, with a /dev of its own on a tmpfs that holds
    // null, zero, full, the std* links and fd; the folder may be written by anyone. Skipped
    // where no such namespace can be made (not root).
    bool privateDevices = false;
};

inline void PrintTo(const Drill& drill, std::ostream* out) {
    *out << drill.name;
}

// Runs the drill and checks its ending with GoogleTest's assertions.
void runDrill(const Drill& drill);

} // namespace quillabee::testing
