#pragma once

#include <span>
#include <string_view>

#include "services/display.h"

namespace quillabee::picture {

// The colour of the pass that is playing a list (the result screens redraw one list in a
// run of colours).
inline constexpr int kPass = -2;

enum class Op { Text, Line, Circle, Fill, Point };

// One step of a display list. Texts are printed at a row and column and end the line.
struct Step {
    Op op = Op::Point;
    int x = 0; // a centre, a fill's start, a line's first end, a point; or a text's column
    int y = 0; // ... or a text's row
    int x2 = 0;
    int y2 = 0;
    double radius = 0;
    CircleOptions options{};
    int colour = kPass; // a fill's paint
    int border = kPass;
    std::string_view text{};
};

constexpr Step text(int row, int column, std::string_view text) {
    return {Op::Text, column, row, 0, 0, 0, {}, kForeground, kForeground, text};
}
constexpr Step line(int x1, int y1, int x2, int y2, int colour = kPass) {
    return {Op::Line, x1, y1, x2, y2, 0, {}, colour, kPass, {}};
}
constexpr Step circle(int cx, int cy, double radius, int colour = kPass, CircleOptions options = {}) {
    return {Op::Circle, cx, cy, 0, 0, radius, options, colour, kPass, {}};
}
constexpr Step fill(int x, int y, int paint = kPass, int border = kPass) {
    return {Op::Fill, x, y, 0, 0, 0, {}, paint, border, {}};
}
constexpr Step point(int x, int y, int colour) {
    return {Op::Point, x, y, 0, 0, 0, {}, colour, kPass, {}};
}

// Plays the steps in order; kPass stands for `passColour`.
void play(Display& display, std::span<const Step> steps, int passColour = kForeground);

} // namespace quillabee::picture
