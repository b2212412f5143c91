#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace quillabee::testing {

// A program the desktop tests start and wait on. Every wait ends at a limit of its own, and what
// is said when one fails names the program, how long it was waited for and what it last wrote.
class ChildProcess {
public:
    // Starts `args` (a program found on PATH, then its arguments) in a process group of its own.
    // Standard output goes to `outputFd` (/dev/null when -1), `fd3` becomes its descriptor 3 when
    // given, and standard error is kept to be shown in messages. Throws when it cannot start.
    explicit ChildProcess(std::vector<std::string> args, int outputFd = -1, int fd3 = -1);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    const std::string& name() const { return args_.front(); }
    pid_t pid() const { return pid_; }
    // Readable once the program has ended; for poll() beside the descriptors it writes to.
    int endedFd() const { return pidFd_; }
    // Without waiting: has it ended? Collects its status if so.
    bool ended();
    // Waits for its end, for at most `limit`; false when it still runs.
    bool endsWithin(std::chrono::milliseconds limit);
    // "exited with status 1", "was killed by signal 9", or "is still running".
    std::string howItEnded();
    // The end of what it wrote to standard error, quoted, or "nothing".
    std::string lastWords() const;
    // SIGTERM to its group, and SIGKILL when it has not ended within `limit`. Says so on standard
    // error when it had to be killed.
    void stop(std::chrono::milliseconds limit = std::chrono::seconds(30));
    // The group only, at once: for programs that may leave others behind.
    void killGroup();

private:
    std::vector<std::string> args_;
    pid_t pid_ = -1;
    int pidFd_ = -1;
    int errorsFd_ = -1;
    bool ended_ = false;
    int status_ = 0;
};

// Seconds, to one decimal, as messages show them.
std::string secondsText(std::chrono::steady_clock::duration duration);
// What is left until `end` in whole milliseconds, for poll(); 0 once it has passed.
int millisecondsUntil(std::chrono::steady_clock::time_point end);

} // namespace quillabee::testing
