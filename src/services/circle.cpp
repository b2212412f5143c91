#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "services/display.h"

namespace quillabee {

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;
constexpr int kMaxRadius = 32767;

// How the offsets of the round circle are squeezed to the screen's pixels.
struct CircleScale {
    std::int64_t f = 256; // in 256ths
    bool vertical = true; // f scales the vertical offsets, else the horizontal ones
};

std::int64_t scaleOffset(std::int64_t v, std::int64_t f) {
    const std::int64_t magnitude = (f * (v < 0 ? -v : v) + 128) / 256;
    return v < 0 ? -magnitude : magnitude;
}

// The arc as given: negative angles count as their size, and anything past a full turn
// as a full turn. A start past the end wraps through angle 0.
struct Arc {
    double start = 0;
    double end = kFullTurn;

    bool whole() const { return start == 0 && end == kFullTurn; }
    bool holds(double angle) const {
        if (start <= end) {
            return angle >= start && angle <= end;
        }
        return angle >= start || angle <= end;
    }
    // Angle 0 is also the full turn, so an arc that ends at 2 pi reaches the rightmost point.
    bool holdsOffset(std::int64_t dx, std::int64_t dy) const {
        double angle = std::atan2(static_cast<double>(-dy), static_cast<double>(dx));
        if (angle < 0) {
            angle += kFullTurn;
        }
        return holds(angle) || (angle == 0 && holds(kFullTurn));
    }
};

double arcAngle(std::optional<double> given, double fallback) {
    if (!given) {
        return fallback;
    }
    return std::min(std::fabs(*given), kFullTurn);
}

// Room for the gathered points, left unset since every slot used is written first.
std::unique_ptr<std::uint32_t[]> uninitialisedPoints(std::size_t count) {
#if defined(__cpp_lib_smart_ptr_for_overwrite)
    return std::make_unique_for_overwrite<std::uint32_t[]>(count);
#else
    return std::unique_ptr<std::uint32_t[]>(new std::uint32_t[count]); // older standard libraries
#endif
}

} // namespace

void Display::drawCircle(int cx, int cy, double radius, int colour, const CircleOptions& options) {
    const auto finite = [](std::optional<double> v) { return !v || std::isfinite(*v); };
    if (!std::isfinite(radius) || radius < 0 || radius > kMaxRadius || !finite(options.start) ||
        !finite(options.end) || !finite(options.aspect) || (options.aspect && *options.aspect <= 0)) {
        charge(0);
        return;
    }
    const auto r = static_cast<std::int64_t>(std::lround(radius));
    CircleScale scale{geometry_.aspectF, true};
    if (options.aspect) {
        const double aspect = *options.aspect;
        scale = aspect <= 1 ? CircleScale{std::llround(256 * aspect), true}
                            : CircleScale{std::llround(256 / aspect), false};
    }
    const Arc arc{arcAngle(options.start, 0), arcAngle(options.end, kFullTurn)};
    const bool wholeCircle = arc.whole();
    const auto attribute = static_cast<std::uint8_t>(resolveColour(colour));

    // The points on the screen are gathered first; a pixel reached from two octants (or from
    // two offsets that scale alike) must count once. Counting marks each pixel with bit 7,
    // which no attribute uses, on its first visit, and the marks are cleared at the end. (This
    // is faster than sorting the points to find repeats, and keeping the count out of the
    // gathering loop lets the pixel reads overlap.) A step of the loop visits at most 8 points.
    constexpr std::uint8_t kVisited = 0x80;
    const auto capacity = static_cast<std::size_t>(8 * (r + 2));
    const auto points = uninitialisedPoints(capacity);
    std::size_t gathered = 0;
    // (x, y) on the screen for the offset (dx, dy) of the round circle, whose scaled offsets
    // are (sx, sy).
    const auto consider = [&](std::int64_t dx, std::int64_t dy, std::int64_t sx, std::int64_t sy)
        __attribute__((always_inline)) {
        const std::int64_t x = cx + sx;
        const std::int64_t y = cy + sy;
        if (x < 0 || y < 0 || x >= geometry_.width || y >= geometry_.height) {
            return;
        }
        if (!wholeCircle && !arc.holdsOffset(dx, dy)) {
            return;
        }
        points[gathered++] = static_cast<std::uint32_t>(y * geometry_.width + x);
    };
    // The eight points (+-a, +-b) and (+-b, +-a); the scaled axis is worked once for each
    // magnitude, as scaling keeps the sign.
    const auto octants = [&](std::int64_t a, std::int64_t b) __attribute__((always_inline)) {
        const std::int64_t ha = scale.vertical ? a : scaleOffset(a, scale.f);
        const std::int64_t hb = scale.vertical ? b : scaleOffset(b, scale.f);
        const std::int64_t va = scale.vertical ? scaleOffset(a, scale.f) : a;
        const std::int64_t vb = scale.vertical ? scaleOffset(b, scale.f) : b;
        for (const auto& [sx, sy] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) {
            consider(sx * a, sy * b, sx * ha, sy * vb);
            consider(sx * b, sy * a, sx * hb, sy * va);
        }
    };

    std::int64_t x = 0;
    std::int64_t y = r;
    std::int64_t d = 1 - r;
    octants(x, y);
    while (x < y) {
        ++x;
        if (d < 0) {
            d += 2 * x + 1;
        } else {
            --y;
            d += 2 * (x - y) + 1;
        }
        if (x <= y) {
            octants(x, y);
        }
    }

    std::uint8_t* const screen = pixels_.data();
    long count = 0;
    for (std::size_t i = 0; i < gathered; ++i) {
        std::uint8_t& pixel = screen[points[i]];
        count += (pixel & kVisited) == 0 ? 1 : 0;
        pixel = kVisited | attribute;
    }
    for (std::size_t i = 0; i < gathered; ++i) {
        screen[points[i]] = attribute;
    }
    charge(count);
}

} // namespace quillabee
