/*
 * Gives the desktop tests their surroundings and their ways of waiting. The suite starts one X
 * display and points SDL at it through the environment, which has to happen before a test makes
 * its host. The waiting helpers poll until a deadline, while Watchdog covers calls that might not
 * return by ending the whole process from a second thread.
 */
#include "host/sdl_smoke/desktop_test.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace quillabee::testing {

// Shared by the suite's tests and read by Watchdog; null when no display could be started, which
// makes SetUp() skip each test.
std::unique_ptr<VirtualDisplay> DesktopTest::display_;

void DesktopTest::SetUpTestSuite() {
    display_ = VirtualDisplay::start();
    if (display_) {
        setenv("DISPLAY", display_->name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", audioPath().c_str(), 1);
    }
}

void DesktopTest::TearDownTestSuite() {
    display_.reset();
    std::remove(audioPath().c_str());
}

void DesktopTest::SetUp() {
    if (!display_) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
}

// The process id keeps test programs that run at the same time from writing to one file.
std::string DesktopTest::audioPath() {
    return (std::filesystem::temp_directory_path() /
            ("quillabee-sdl-smoke-" + std::to_string(getpid()) + ".raw"))
        .string();
}

std::vector<std::int16_t> DesktopTest::deviceOutput() {
    std::ifstream in(audioPath(), std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample = 0;
    // A missing file gives no samples, and an odd byte at the end is dropped because the read of a
    // whole sample fails.
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        samples.push_back(sample);
    }
    return samples;
}

void pumpFor(Host& host, KeyQueue& keys, double seconds) {
    double end = host.nowSeconds() + seconds;
    while (host.nowSeconds() < end) {
        // Waits in slices of at most 20 ms so that events are taken regularly; min() keeps the
        // last slice from passing the end.
        host.idleUntil(std::min(end, host.nowSeconds() + 0.02));
        host.pumpEvents(keys);
    }
}

std::string lookUntil(const std::function<std::string()>& look, std::chrono::seconds limit) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    // Looks once before checking the time, so even a limit of zero gets one answer.
    std::string answer = look();
    while (answer.empty() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        answer = look();
    }
    return answer;
}

namespace {

// Where each thread of this program waits, through gdb where it is installed.
void showStacks() {
    // Where the kernel restricts tracing to a process's ancestors, gdb could not attach, as it is
    // started here as a descendant.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
    // The timeout keeps a stuck gdb from holding up the end of the program.
    std::string command = "command -v gdb >/dev/null && timeout 60 gdb -p " + std::to_string(getpid()) +
                          " -batch -ex 'thread apply all bt' 2>/dev/null | grep -v '^\\[New LWP' >&2";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "(no stacks: gdb is not installed or did not attach)\n");
    }
}

} // namespace

// The thread uses the other members at once, so thread_ has to stay the last one declared in the
// class.
Watchdog::Watchdog(std::string what, std::chrono::seconds limit)
    : thread_([this, what = std::move(what), limit] {
          std::unique_lock<std::mutex> lock(mutex_);
          // The predicate is checked before waiting, so a release that comes before this thread
          // gets here is not lost.
          if (!released_.wait_for(lock, limit, [this] { return done_; })) {
              // _Exit does not flush stdio buffers, so the test output so far would be lost
              // without this.
              std::fflush(stdout);
              std::fprintf(stderr, "%s: not there after %lld s; the test program ends here\n", what.c_str(),
                           static_cast<long long>(limit.count()));
              showStacks();
              // The X server's group ends with the program; nothing else is touched, as the
              // test's thread may be ending the program too once its X connection breaks.
              if (DesktopTest::display_) {
                  // A negative id sends the signal to the process group.
                  kill(-DesktopTest::display_->serverPid(), SIGKILL);
              }
              std::_Exit(1);
          }
      }) {}

Watchdog::~Watchdog() {
    {
        // Once the limit has passed, the thread keeps the mutex until the program ends, so a late
        // release blocks here.
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    released_.notify_one();
    thread_.join();
}

} // namespace quillabee::testing
