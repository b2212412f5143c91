#include "services/drawing_pace.h"

namespace quillabee {

// Roughly the speed of the machines the game was written for: 8 milliseconds for each call,
// and under 2 microseconds for each pixel written. At this pace the title's flashing figure
// takes about 3 seconds, the closing mouse's run about 1, each flashing digit 0.7 to 1.
DrawingPace DrawingPace::classic() {
    return DrawingPace{0.008, 0.0000018};
}

} // namespace quillabee
