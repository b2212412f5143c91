/*
 * Runs built programs through the shell and captures their output in a scratch folder, and lowers
 * the process's file size limit for tests of failing writes.
 */
#include "support/run_program.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quillabee::testing {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string.
std::string readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

ProgramRun runBuiltProgram(const std::string& program, const std::string& arguments) {
    ScratchDirectory capture("capture");
    std::string command = "'" + std::string(QUILLABEE_BINARY_DIR) + "/" + program + "' " + arguments + " >'" +
                          (capture / "out").string() + "' 2>'" + (capture / "err").string() + "'";
    // A '<' anywhere in the arguments, even inside quotes, turns the /dev/null input off.
    if (arguments.find('<') == std::string::npos) {
        command += " </dev/null";
    }
    int status = std::system(command.c_str());
    ProgramRun run;
    // -1 stands for a status that is not a normal exit, including system() itself failing.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readWholeFile(capture / "out");
    run.errors = readWholeFile(capture / "err");
    return run;
}

FileSizeLimit::FileSizeLimit(unsigned long bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    oldLimit_ = limit.rlim_cur;
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit moves; the hard one stays, so the destructor may raise it again without
    // privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = oldLimit_;
    // The limit goes back before the handler, so no write meets the low limit with the signal's
    // default action, which ends the process.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler_);
}

} // namespace quillabee::testing
