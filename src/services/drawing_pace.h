#pragma once

namespace quillabee {

// How long drawing takes on the machines the game was made for. Every primitive costs a
// fixed time per call plus a time for each pixel it writes; animations made by drawing
// alone play at that pace. A pace of zero draws at once.
struct DrawingPace {
    double secondsPerCall = 0;
    double secondsPerPixel = 0;

    static DrawingPace none() { return {}; }
    static DrawingPace classic();
    bool isNone() const { return secondsPerCall <= 0 && secondsPerPixel <= 0; }
};

} // namespace quillabee
