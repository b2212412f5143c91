/*
 * Spawns a program with its descriptors redirected, follows its end through a pidfd and keeps its
 * standard error in a memory file for messages. The constructor either leaves a started child with
 * both descriptors open or throws after closing what it opened. The waits and reports go through
 * ended(), which collects the exit status once; killGroup() collects it itself when the child
 * still runs.
 */
#include "host/sdl_smoke/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>

extern char** environ;

namespace quillabee::testing {

namespace {

constexpr std::size_t kLastWordsBytes = 300;

} // namespace

int millisecondsUntil(std::chrono::steady_clock::time_point end) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    // Part milliseconds are cut off: with 0.9 ms left this gives 0, which endsWithin() takes as
    // the limit reached.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

std::string secondsText(std::chrono::steady_clock::duration duration) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", std::chrono::duration<double>(duration).count());
    return text;
}

ChildProcess::ChildProcess(std::vector<std::string> args, int outputFd, int fd3) : args_(std::move(args)) {
    // A memory file, unlike a pipe, cannot fill up and block the child while nobody reads it.
    errorsFd_ = memfd_create(name().c_str(), MFD_CLOEXEC);
    if (errorsFd_ < 0) {
        throw std::runtime_error(name() + ": no memory file for its messages");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in this order in the child, so `fd3` is copied before descriptors 1 and 2
    // are replaced.
    if (fd3 >= 0) {
        posix_spawn_file_actions_adddup2(&actions, fd3, 3);
    }
    if (outputFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, errorsFd_, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group numbered like the child's pid, which is why kill(-pid_) reaches
    // the child and what it started.
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<char*> argv;
    for (std::string& arg : args_) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    int failed = posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        // The destructor does not run when a constructor throws, so each failure path closes what
        // is open by then.
        close(errorsFd_);
        throw std::runtime_error("cannot start " + name());
    }
    // Through syscall(): this C library declares pidfd_open() for C only.
    pidFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    if (pidFd_ < 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        close(errorsFd_);
        throw std::runtime_error(name() + ": pidfd_open failed");
    }
}

ChildProcess::~ChildProcess() {
    // Must come first: stop() waits on pidFd_.
    stop();
    close(pidFd_);
    close(errorsFd_);
}

bool ChildProcess::ended() {
    // A child can be collected only once, so ended_ keeps later calls from asking again, and
    // status_ holds its result from then on.
    if (!ended_ && waitpid(pid_, &status_, WNOHANG) == pid_) {
        ended_ = true;
    }
    return ended_;
}

bool ChildProcess::endsWithin(std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    pollfd done{pidFd_, POLLIN, 0};
    while (!ended()) {
        int left = millisecondsUntil(end);
        // An interrupted poll() goes round again with the time that remains. At the limit, one
        // last look catches an end that came just then.
        if (left == 0 || (poll(&done, 1, left) < 0 && errno != EINTR)) {
            return ended();
        }
    }
    return true;
}

std::string ChildProcess::howItEnded() {
    if (!ended()) {
        return "is still running";
    }
    if (WIFEXITED(status_)) {
        return "exited with status " + std::to_string(WEXITSTATUS(status_));
    }
    return "was killed by signal " + std::to_string(WTERMSIG(status_));
}

std::string ChildProcess::lastWords() const {
    struct stat about {};
    fstat(errorsFd_, &about);
    auto size = static_cast<std::size_t>(about.st_size);
    std::size_t from = size > kLastWordsBytes ? size - kLastWordsBytes : 0;
    std::string words(size - from, '\0');
    // The child's descriptor 2 shares its file position with errorsFd_; pread() leaves that alone,
    // so the child's next write still lands at the end. With 1000 bytes written, this reads from
    // 700. A failed read counts as empty.
    words.resize(static_cast<std::size_t>(
        std::max<ssize_t>(0, pread(errorsFd_, words.data(), words.size(), static_cast<off_t>(from)))));
    while (!words.empty() && (words.back() == '\n' || words.back() == ' ')) {
        words.pop_back();
    }
    if (words.empty()) {
        return "nothing";
    }
    for (char& c : words) {
        // The cast keeps UTF-8 bytes, negative where char is signed, from turning into '?'.
        // "one\ntwo\n" is shown as 'one|two'.
        c = c == '\n' ? '|' : (static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    }
    return (from > 0 ? "'..." : "'") + words + "'";
}

void ChildProcess::stop(std::chrono::milliseconds limit) {
    if (ended()) {
        return;
    }
    kill(-pid_, SIGTERM);
    if (!endsWithin(limit)) {
        std::fprintf(stderr, "%s: still running %s after SIGTERM; killed\n", name().c_str(),
                     secondsText(limit).c_str());
        killGroup();
    }
}

void ChildProcess::killGroup() {
    // Sent even when the child has ended, as others in its group may outlive it.
    kill(-pid_, SIGKILL);
    if (!ended()) {
        waitpid(pid_, &status_, 0);
        ended_ = true;
    }
}

} // namespace quillabee::testing
