#include "services/drawing_pace.h"

namespace quillabee {

// Roughly the speed of the machines the game was written for: a few milliseconds for each
// call, and a couple of microseconds for each pixel written.
DrawingPace DrawingPace::classic() {
    return DrawingPace{0.004, 0.000002};
}

} // namespace quillabee
