/*
 * Draws straight lines and single points and turns colour arguments into attributes. drawLine
 * steps along the longer axis and computes each offset on the shorter one afresh in integers, so
 * no rounding error builds up. Time is charged only for pixels that land on the screen, plus the
 * call itself.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "services/display.h"

namespace quillabee {

namespace {

// floor(k * shortExtent / longExtent + 3/4) without overflow for any pair of int
// coordinates: split k * short into quotient and remainder first.
std::int64_t minorOffset(std::uint64_t k, std::uint64_t shortExtent, std::uint64_t longExtent) {
    const std::uint64_t product = k * shortExtent; // k, short <= 2^32 - 1, so this fits
    const std::uint64_t quotient = product / longExtent;
    const std::uint64_t remainder = product % longExtent;
    // Rounds up from a fraction of 1/4: step 1 with extents 1 and 4 leaves remainder 1, and 4 * 1
    // >= 4 gives offset 1.
    return static_cast<std::int64_t>(quotient + (4 * remainder >= longExtent ? 1 : 0));
}

} // namespace

// A negative colour means the foreground, and one above 15 becomes 15. Mode640Mono keeps only the
// lowest bit, so 2 becomes 0.
int Display::resolveColour(int colour) const {
    int attribute = colour < 0 ? foreground_ : std::min(colour, 15);
    if (mode_ == ScreenMode::Mode640Mono) {
        attribute &= 1;
    }
    return attribute;
}

void Display::drawLine(int x1, int y1, int x2, int y2, int colour) {
    // The rounding is uneven, so starting from the left end makes a line cover the same pixels
    // whichever end is given first.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const auto attribute = static_cast<std::uint8_t>(resolveColour(colour));
    const std::int64_t dx = std::int64_t{x2} - x1; // never negative
    const std::int64_t dy = std::int64_t{y2} - y1;
    const bool xMajor = dx >= std::llabs(dy);
    const std::int64_t longExtent = xMajor ? dx : std::llabs(dy);
    const std::int64_t shortExtent = xMajor ? std::llabs(dy) : dx;
    const std::int64_t longStart = xMajor ? x1 : y1;
    const std::int64_t shortStart = xMajor ? y1 : x1;
    const std::int64_t longStep = xMajor ? 1 : (dy < 0 ? -1 : 1);
    const std::int64_t shortStep = xMajor ? (dy < 0 ? -1 : 1) : 1;
    const std::int64_t longSize = xMajor ? geometry_.width : geometry_.height;

    // Only the steps whose long-axis coordinate lies on the screen can draw anything, so a
    // line of any length costs at most one screen's width or height of steps.
    std::int64_t kFirst = 0;
    std::int64_t kLast = longExtent;
    if (longStep > 0) {
        // k still counts from the true start, so clipping does not shift the line: from x = -10
        // the first step is 10.
        kFirst = std::max(kFirst, -longStart);
        kLast = std::min(kLast, longSize - 1 - longStart);
    } else {
        kFirst = std::max(kFirst, longStart - (longSize - 1));
        kLast = std::min(kLast, longStart);
    }

    long written = 0;
    for (std::int64_t k = kFirst; k <= kLast; ++k) {
        // When both ends coincide there is one step, which must not divide by zero.
        const std::int64_t minor = longExtent == 0 ? 0
                                                   : minorOffset(static_cast<std::uint64_t>(k),
                                                                 static_cast<std::uint64_t>(shortExtent),
                                                                 static_cast<std::uint64_t>(longExtent));
        const std::int64_t a = longStart + longStep * k;
        const std::int64_t b = shortStart + shortStep * minor;
        const std::int64_t x = xMajor ? a : b;
        const std::int64_t y = xMajor ? b : a;
        // The range of k bounds only the long axis; the short one can still leave the screen.
        if (x >= 0 && y >= 0 && x < geometry_.width && y < geometry_.height) {
            row(static_cast<int>(y))[x] = attribute;
            ++written;
        }
    }
    charge(written);
}

void Display::plotPoint(int x, int y, int colour) {
    long written = 0;
    if (onScreen(x, y)) {
        row(y)[x] = static_cast<std::uint8_t>(resolveColour(colour));
        written = 1;
    }
    charge(written);
}

} // namespace quillabee
