#include "host/sdl_smoke/desktop_test.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace quillabee::testing {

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

std::string DesktopTest::audioPath() {
    return "/tmp/quillabee-sdl-smoke-" + std::to_string(getpid()) + ".raw";
}

std::vector<std::int16_t> DesktopTest::deviceOutput() {
    std::ifstream in(audioPath(), std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        samples.push_back(sample);
    }
    return samples;
}

void pumpFor(Host& host, KeyQueue& keys, double seconds) {
    double end = host.nowSeconds() + seconds;
    while (host.nowSeconds() < end) {
        host.idleUntil(std::min(end, host.nowSeconds() + 0.02));
        host.pumpEvents(keys);
    }
}

} // namespace quillabee::testing
