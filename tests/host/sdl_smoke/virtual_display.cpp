/*
 * Starts the outside programs the desktop tests lean on and turns what they print into values: an
 * X server, a window manager, shell commands, screenshots and window geometry. Most helpers hand a
 * child process the write end of a pipe, close their own copy, and let one polling reader collect
 * the output until a marker, end of file or a deadline. The display has to be up before the window
 * manager or any command that talks to X. Failures are thrown as std::runtime_error carrying what
 * the child said, except that a missing Xvfb gives a null display.
 */
#include "host/sdl_smoke/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/temporary_folder.h"

namespace quillabee::testing {

namespace {

using Clock = std::chrono::steady_clock;

bool installed(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (access((dir + "/" + name).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// The end of what a program printed, quoted for a message, or "nothing".
std::string tail(const std::string& text) {
    constexpr std::size_t kShown = 300;
    if (text.empty()) {
        return "nothing";
    }
    // A text of 301 characters loses its first one and gets the dots; one of 300 is shown whole.
    return text.size() > kShown ? "'..." + text.substr(text.size() - kShown) + "'" : "'" + text + "'";
}

// Found also stands for end of file when no text was wanted; Closed means the writer went away
// before the wanted text came. TimedOut covers a failed poll too, apart from an interrupted one.
enum class ReadEnd { Found, TimedOut, Closed, WatchedEnded };

// Reads `fd` into `got` until it holds `wanted` (until the writer closes it when `wanted` is
// empty), `end` passes, or `watched` ends.
ReadEnd readUntil(int fd, const std::string& wanted, Clock::time_point end, std::string& got,
                  ChildProcess* watched = nullptr) {
    // poll skips a negative descriptor, so without a watched process the second entry never
    // reports anything.
    pollfd ready[2] = {{fd, POLLIN, 0}, {watched != nullptr ? watched->endedFd() : -1, POLLIN, 0}};
    char buffer[4096];
    // The search runs over everything gathered so far, so a marker split between two reads is
    // still found.
    while (wanted.empty() || got.find(wanted) == std::string::npos) {
        // Worked out anew each round, so that interruptions and a slow trickle of output cannot
        // stretch the deadline.
        int left = millisecondsUntil(end);
        int events = left > 0 ? poll(ready, 2, left) : 0;
        if (events < 0 && errno == EINTR) {
            continue;
        }
        if (events <= 0) {
            return ReadEnd::TimedOut;
        }
        // Output goes before the watched process's end: what is still in the pipe is read before
        // that end is reported. A hang-up sets revents as well, and read then returns 0.
        if (ready[0].revents != 0) {
            ssize_t count = read(fd, buffer, sizeof buffer);
            if (count <= 0) {
                return wanted.empty() ? ReadEnd::Found : ReadEnd::Closed;
            }
            got.append(buffer, static_cast<std::size_t>(count));
        } else if (watched != nullptr && watched->ended()) {
            return ReadEnd::WatchedEnded;
        }
    }
    return ReadEnd::Found;
}

// A pipe whose ends close themselves.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        // Close-on-exec keeps these ends from leaking into other programs; a stray copy of the
        // write end would hold back end of file.
        if (pipe2(fds, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
        read = fds[0];
        write = fds[1];
    }
    // A copy would close the same descriptors a second time.
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        closeWrite();
        close(read);
    }
    // May be called repeatedly, as the destructor does after an early close: -1 marks the end as
    // already closed.
    void closeWrite() {
        if (write >= 0) {
            close(write);
            write = -1;
        }
    }
};

} // namespace

std::unique_ptr<VirtualDisplay> VirtualDisplay::start() {
    if (!installed("Xvfb")) {
        return nullptr;
    }
    // Xvfb writes the number of the display it found free to descriptor 3 once it takes clients.
    Pipe number;
    auto xvfb = std::make_unique<ChildProcess>(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen",
                                                                        "0", "1024x768x24", "-nolisten",
                                                                        "tcp", "-noreset"},
                                               -1, number.write);
    // With our copy gone, an Xvfb that dies early shows as Closed at once instead of using up the
    // whole start limit.
    number.closeWrite();
    auto begin = Clock::now();
    std::string got;
    if (readUntil(number.read, "\n", begin + kStartLimit, got) != ReadEnd::Found) {
        xvfb->endsWithin(std::chrono::seconds(1));
        throw std::runtime_error("Xvfb: no display number after " + secondsText(Clock::now() - begin) +
                                 "; Xvfb " + xvfb->howItEnded() + "; it said " + xvfb->lastWords());
    }
    // Drops the newline, so "99\n" becomes the display name ":99".
    got.pop_back();
    return std::make_unique<VirtualDisplay>(std::move(xvfb), ":" + got);
}

WindowManager::WindowManager() {
    if (!installed("openbox")) {
        throw std::runtime_error("openbox is not installed (scripts/test installs it)");
    }
    // openbox sets _NET_SUPPORTING_WM_CHECK early in its start, before it manages windows: a
    // window mapped then may never be mapped (and SDL waits for that without a limit). So
    // openbox's --startup command, run once it has started, sets a property of its own on the
    // root window; xprop -spy prints the root window's properties at once and whenever one
    // changes.
    Pipe properties;
    ChildProcess xprop({"xprop", "-root", "-spy"}, properties.write);
    properties.closeWrite();
    auto begin = Clock::now();
    const std::string ready = "_QUILLABEE_WM_READY";
    openbox_ = std::make_unique<ChildProcess>(std::vector<std::string>{
        "openbox", "--startup", "xprop -root -f " + ready + " 8s -set " + ready + " yes"});
    std::string seen;
    // openbox is watched separately because xprop holds the pipe open even if openbox dies. The
    // type in the marker matches the property as xprop prints it once set.
    ReadEnd end = readUntil(properties.read, ready + "(STRING)", begin + kStartLimit, seen, openbox_.get());
    if (end == ReadEnd::Found) {
        return;
    }
    const std::string waited = secondsText(Clock::now() - begin);
    if (end == ReadEnd::Closed) {
        xprop.endsWithin(std::chrono::seconds(1));
    }
    const bool checked = seen.find("_NET_SUPPORTING_WM_CHECK(WINDOW)") != std::string::npos;
    throw std::runtime_error(
        "openbox: no " + ready + " from its --startup command after " + waited +
        (checked ? " (_NET_SUPPORTING_WM_CHECK was set)" : " (nor _NET_SUPPORTING_WM_CHECK)") + "; openbox " +
        openbox_->howItEnded() + ", it said " + openbox_->lastWords() + "; xprop -root -spy " +
        xprop.howItEnded() + ", it said " + xprop.lastWords() + " and printed " + tail(seen));
}

// Returns standard output. The limit covers both reading and exiting: if output ends after 7 of 10
// seconds, the shell has 3 left to finish. The exit status is not passed on.
std::string run(const std::string& command, std::chrono::seconds limit) {
    Pipe output;
    ChildProcess shell({"sh", "-c", command}, output.write);
    output.closeWrite();
    auto end = Clock::now() + limit;
    std::string got;
    // What the command started in the background and left holding standard output holds it
    // open too; the tests' commands send such programs' output elsewhere.
    if (readUntil(output.read, "", end, got) != ReadEnd::Found ||
        !shell.endsWithin(std::chrono::milliseconds(millisecondsUntil(end)))) {
        shell.killGroup();
        throw std::runtime_error("`" + command + "`: no end after " + secondsText(limit) + "; it printed " +
                                 tail(got) + " and said " + shell.lastWords());
    }
    return got;
}

Screenshot Screenshot::take() {
    const quillabee::testing::ScratchDirectory scratch("screenshot");
    const std::string path = (scratch / "shot.ppm").string();
    run("import -window root -depth 8 ppm:" + path);
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    Screenshot shot;
    in >> magic >> shot.width >> shot.height >> maximum;
    // Takes exactly the one whitespace byte that ends the header; skipping more could swallow
    // pixel bytes that happen to equal a space or newline.
    in.get();
    if (magic != "P6" || maximum != 255) {
        throw std::runtime_error("import: no screenshot in " + path);
    }
    shot.rgb.resize(static_cast<std::size_t>(shot.width) * shot.height * 3);
    in.read(reinterpret_cast<char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size()));
    return shot;
}

// Gives 0xRRGGBB, so bytes AA 00 00 become 0xAA0000. A point off the picture gives kNoColour,
// which lets polling callers probe before the window has its final place or size.
std::uint32_t Screenshot::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return kNoColour;
    }
    // Rows are packed without padding: in a picture 1024 wide, point (2, 1) starts at byte (1024 +
    // 2) * 3 = 3078.
    std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
}

// Waits for a window of that name to exist, within run's limit. Each line has the form WIDTH=640;
// other keys are passed over, and a key that never comes leaves its field at the default.
WindowGeometry quillabeeWindow() {
    std::string shell = run("xdotool search --sync --name '^Quillabee$' getwindowgeometry --shell");
    WindowGeometry geometry;
    std::stringstream lines(shell);
    std::string line;
    while (std::getline(lines, line)) {
        auto equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        std::string key = line.substr(0, equals);
        int value = std::atoi(line.c_str() + equals + 1);
        if (key == "X") {
            geometry.x = value;
        } else if (key == "Y") {
            geometry.y = value;
        } else if (key == "WIDTH") {
            geometry.width = value;
        } else if (key == "HEIGHT") {
            geometry.height = value;
        }
    }
    return geometry;
}

} // namespace quillabee::testing
