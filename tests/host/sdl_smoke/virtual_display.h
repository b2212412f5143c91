#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/sdl_smoke/child_process.h"

namespace quillabee::testing {

// How long the tests wait on another program before they give up and say what they waited for.
// Generous, so that only a real fault reaches them on a busy machine; together they stay well
// inside ctest's limit for one test (tests/CMakeLists.txt).
constexpr std::chrono::seconds kStartLimit{60}; // the X server or the window manager ready
constexpr std::chrono::seconds kRunLimit{30};   // one command of run()

// An X server of its own for the test (Xvfb, 1024x768), on a display number it picks itself.
// It never resets: by default Xvfb starts afresh whenever its last client leaves, and drops any
// client then still connecting (a window manager slow to start, say).
class VirtualDisplay {
public:
    // Empty when Xvfb is not installed; throws when it is but does not start.
    static std::unique_ptr<VirtualDisplay> start();
    VirtualDisplay(std::unique_ptr<ChildProcess> xvfb, std::string name)
        : xvfb_(std::move(xvfb)), name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    pid_t serverPid() const { return xvfb_->pid(); }

private:
    std::unique_ptr<ChildProcess> xvfb_;
    std::string name_;
};

// A window manager (openbox) on the virtual display, for what only a window manager does, such
// as full screen. Throws when there is none, or when it is not ready within kStartLimit.
class WindowManager {
public:
    WindowManager();

private:
    std::unique_ptr<ChildProcess> openbox_;
};

// A screenshot of the whole X screen.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    static Screenshot take();                              // through ImageMagick's import
    static constexpr std::uint32_t kNoColour = 0xFFFFFFFF; // at() beyond the screen
    std::uint32_t at(int x, int y) const;                  // 0xRRGGBB
};

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Runs a shell command on the virtual display and returns what it printed. Throws, naming the
// command and what it printed, when it has not ended within `limit`.
std::string run(const std::string& command, std::chrono::seconds limit = kRunLimit);
// The game window's place and size; throws when there is none within kRunLimit.
WindowGeometry quillabeeWindow();

} // namespace quillabee::testing
