#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/run_program.h"
#include "support/temporary_folder.h"

namespace quillabee::testing {

// Runs a tool of the system (xmllint, python3) found on the PATH, with a shell command line
// after it, and collects what it printed.
inline ProgramRun runTool(const std::string& tool, const std::string& arguments) {
    ScratchDirectory capture("tool");
    const std::string command = tool + " " + arguments + " >'" + (capture / "out").string() + "' 2>'" +
                                (capture / "err").string() + "' </dev/null";
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readWholeFile(capture / "out");
    run.errors = readWholeFile(capture / "err");
    return run;
}

} // namespace quillabee::testing
