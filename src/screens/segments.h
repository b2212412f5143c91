#pragma once

#include <span>

#include "services/display.h"

namespace quillabee {

// One straight line of a frame, from (x1, y1) to (x2, y2).
struct Segment {
    int x1, y1, x2, y2;
};

inline void drawSegments(Display& display, std::span<const Segment> segments, int colour) {
    for (const Segment& s : segments) {
        display.drawLine(s.x1, s.y1, s.x2, s.y2, colour);
    }
}

} // namespace quillabee
