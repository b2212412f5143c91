#pragma once

#include "services/host.h"

namespace quillabee::draw {

// The player's screen neither shows nor waits: pictures appear only in the files written.
class SilentHost : public Host {
public:
    static constexpr double kStartOfDaySeconds = 43200;

    void present(const Frame&) override {}
    void pumpEvents(KeyQueue&) override {}
    double nowSeconds() override { return 0; }
    double startSecondsSinceMidnight() override { return kStartOfDaySeconds; }
    void idleUntil(double) override {}
    void queueSound(const Sound&) override {}
    void silence() override {}
};

} // namespace quillabee::draw
