#pragma once

#include <algorithm>
#include <limits>

namespace quillabee::host {

// Shows pictures at most 60 times a second: a picture presented sooner after the last one
// shown waits for its turn, and the newest waiting one is shown then, so drawing between two
// pictures is never lost, only shown together.
class FramePacer {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // A new picture waits to be shown.
    void presented() { waiting_ = true; }
    // True when the waiting picture's turn has come at `now`: the caller shows it at once.
    bool due(double now) {
        if (!waiting_ || now < lastShownSeconds_ + kFrameSeconds) {
            return false;
        }
        shown(now);
        return true;
    }
    // A picture was shown out of turn (a hold shows the finished picture at once).
    void shown(double now) {
        waiting_ = false;
        lastShownSeconds_ = now;
    }
    // When a sleep that would end at `seconds` must end instead, to show a waiting picture.
    double wakeBy(double seconds) const {
        return waiting_ ? std::min(seconds, lastShownSeconds_ + kFrameSeconds) : seconds;
    }

private:
    bool waiting_ = false;
    double lastShownSeconds_ = -std::numeric_limits<double>::infinity();
};

} // namespace quillabee::host
