#include "host/sdl_smoke/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace quillabee::testing {

namespace {

std::optional<std::string> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::string candidate = dir + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

void stop(pid_t pid) {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

} // namespace

std::unique_ptr<VirtualDisplay> VirtualDisplay::start() {
    std::optional<std::string> xvfb = findProgram("Xvfb");
    if (!xvfb) {
        return nullptr;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // Xvfb writes the number of the display it found free to descriptor 3.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {"Xvfb", "-displayfd",  "3",         "-screen",
                                     "0",    "1024x768x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    int failed = posix_spawn(&pid, xvfb->c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (failed != 0) {
        close(fds[0]);
        throw std::runtime_error("cannot start Xvfb");
    }
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
        number.push_back(c);
    }
    close(fds[0]);
    auto display = std::make_unique<VirtualDisplay>(pid, ":" + number);
    if (number.empty()) {
        throw std::runtime_error("Xvfb did not start");
    }
    return display;
}

VirtualDisplay::~VirtualDisplay() {
    stop(pid_);
}

WindowManager::WindowManager() {
    std::optional<std::string> openbox = findProgram("openbox");
    if (!openbox) {
        throw std::runtime_error("openbox is not installed (scripts/test installs it)");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string name = "openbox";
    char* argv[] = {name.data(), nullptr};
    int failed = posix_spawn(&pid_, openbox->c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        throw std::runtime_error("cannot start openbox");
    }
    // A window manager announces itself on the root window once it runs.
    for (int tries = 0; tries < 100; ++tries) {
        if (run("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") != std::string::npos) {
            return;
        }
        usleep(50000);
    }
    stop(pid_);
    throw std::runtime_error("openbox did not start");
}

WindowManager::~WindowManager() {
    stop(pid_);
}

std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[256];
    std::size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, got);
    }
    pclose(pipe);
    return output;
}

Screenshot Screenshot::take() {
    std::string path = "/tmp/quillabee-sdl-smoke-" + std::to_string(getpid()) + ".ppm";
    run("import -window root -depth 8 ppm:" + path);
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    Screenshot shot;
    in >> magic >> shot.width >> shot.height >> maximum;
    in.get();
    if (magic != "P6" || maximum != 255) {
        throw std::runtime_error("no screenshot");
    }
    shot.rgb.resize(static_cast<std::size_t>(shot.width) * shot.height * 3);
    in.read(reinterpret_cast<char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size()));
    std::remove(path.c_str());
    return shot;
}

std::uint32_t Screenshot::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return kNoColour;
    }
    std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
}

WindowGeometry quillabeeWindow() {
    std::string shell =
        run("timeout 10 xdotool search --sync --name '^Quillabee$' getwindowgeometry --shell 2>/dev/null");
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
