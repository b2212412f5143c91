#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillabee::testing {

// An X server of its own for the test (Xvfb, 1024x768), on a display number it picks itself.
class VirtualDisplay {
public:
    // Empty when Xvfb is not installed; throws when it is but does not start.
    static std::unique_ptr<VirtualDisplay> start();
    VirtualDisplay(pid_t pid, std::string name) : pid_(pid), name_(std::move(name)) {}
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// A window manager (openbox) on the virtual display, for what only a window manager does, such
// as full screen. Throws when there is none.
class WindowManager {
public:
    WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    ~WindowManager();

private:
    pid_t pid_ = -1;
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

// Runs a shell command on the virtual display and returns what it printed.
std::string run(const std::string& command);
// The game window's place and size; all zero when none is found within 10 s.
WindowGeometry quillabeeWindow();

} // namespace quillabee::testing
