#pragma once

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "services/host.h"

namespace quillabee::bench {

// A host on which waiting costs nothing: the clock jumps to the end of every wait, nothing
// is shown or sounded, and no key is ever typed, so only the program's own work is measured.
class BenchHost : public Host {
public:
    void present(const Frame&) override {}
    void pumpEvents(KeyQueue&) override {}
    double nowSeconds() override { return now_; }
    double startSecondsSinceMidnight() override { return 43200; }
    void idleUntil(double seconds) override {
        if (std::isinf(seconds)) {
            throw std::logic_error("a benchmark waited for a key");
        }
        now_ = std::max(now_, seconds);
    }
    void queueSound(const Sound&) override {}
    void silence() override {}

private:
    double now_ = 0;
};

} // namespace quillabee::bench
