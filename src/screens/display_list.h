#pragma once

#include <array>
#include <span>
#include <string_view>

#include "services/block.h"
#include "services/display.h"

namespace quillabee::steps {

// A number of a step: written out, or the value in a slot of the table the list is played
// with, so that one list draws every variant of a picture.
struct Number {
    constexpr Number(int written) : value(written) {}
    constexpr Number(double written) : value(written) {}

    int slot = kWritten;
    double value = 0;

    static constexpr int kWritten = -1;
};

constexpr Number slot(int index) {
    Number number(0);
    number.slot = index;
    return number;
}

struct Point {
    int x, y;
};

// The pixels of a plotPoints step: written out, or the table's run of points.
struct Points {
    constexpr Points(std::span<const Point> written) : list(written) {}
    template <std::size_t N> constexpr Points(const Point (&written)[N]) : list(written) {}

    bool fromTable = false;
    std::span<const Point> list{};
};

inline constexpr Points kTablePoints = [] {
    Points points{std::span<const Point>{}};
    points.fromTable = true;
    return points;
}();

// What a list is played with: the numbers its slots stand for, and the run of points that a
// plotPoints(kTablePoints, ...) step plots.
struct Table {
    std::span<const double> numbers{};
    std::span<const Point> points{};
};

// One call of the display each, but PlotPoints, which plots a run of points in one colour.
enum class Call {
    SetScreenMode,
    SetPalette,
    SetTextColor,
    ClearScreen,
    LocateRow,
    Locate,
    PrintText,
    PrintNumber,
    DrawLine,
    PlotPoint,
    PlotPoints,
    DrawCircle,
    FloodFill,
    GrabBlock,
    PutBlock,
};

// One step of a display list: the call and its arguments, the numbers in the order the
// display takes them.
struct Step {
    Call call = Call::ClearScreen;
    std::array<Number, 5> numbers{0, 0, 0, 0, 0};
    CircleOptions circle{};
    std::string_view text{}; // a view: the game's texts are constants, the player's kept beside
    PrintEnding ending = PrintEnding::Newline;
    ScreenMode mode = ScreenMode::Mode320;
    PutAction action = PutAction::Xor;
    Points points{std::span<const Point>{}};
};

constexpr Step setScreenMode(ScreenMode mode) {
    Step step{Call::SetScreenMode};
    step.mode = mode;
    return step;
}
constexpr Step setPalette(Number attribute, Number colour) {
    return {Call::SetPalette, {attribute, colour, 0, 0, 0}};
}
constexpr Step setTextColor(Number foreground, Number background) {
    return {Call::SetTextColor, {foreground, background, 0, 0, 0}};
}
constexpr Step clearScreen() {
    return {Call::ClearScreen};
}
constexpr Step locate(Number row) {
    return {Call::LocateRow, {row, 0, 0, 0, 0}};
}
constexpr Step locate(Number row, Number column) {
    return {Call::Locate, {row, column, 0, 0, 0}};
}
constexpr Step printText(std::string_view text, PrintEnding ending = PrintEnding::Newline) {
    Step step{Call::PrintText};
    step.text = text;
    step.ending = ending;
    return step;
}
constexpr Step printNumber(Number number) {
    return {Call::PrintNumber, {number, 0, 0, 0, 0}};
}
constexpr Step drawLine(Number x1, Number y1, Number x2, Number y2, Number colour = kForeground) {
    return {Call::DrawLine, {x1, y1, x2, y2, colour}};
}
constexpr Step plotPoint(Number x, Number y, Number colour = kForeground) {
    return {Call::PlotPoint, {x, y, colour, 0, 0}};
}
constexpr Step plotPoints(Points points, Number colour) {
    Step step{Call::PlotPoints, {colour, 0, 0, 0, 0}};
    step.points = points;
    return step;
}
constexpr Step drawCircle(Number cx, Number cy, Number radius, Number colour = kForeground,
                          CircleOptions options = {}) {
    return {Call::DrawCircle, {cx, cy, radius, colour, 0}, options};
}
constexpr Step floodFill(Number x, Number y, Number paint, Number border) {
    return {Call::FloodFill, {x, y, paint, border, 0}};
}
constexpr Step grabBlock(Number x1, Number y1, Number x2, Number y2) {
    return {Call::GrabBlock, {x1, y1, x2, y2, 0}};
}
constexpr Step putBlock(Number x, Number y, PutAction action) {
    Step step{Call::PutBlock, {x, y, 0, 0, 0}};
    step.action = action;
    return step;
}

// What a list plays on: the display, and the block that its grabBlock steps take and its
// putBlock steps put.
struct Canvas {
    Display& display;
    Block block{};
};

// Plays the steps in order. A slot outside the table is a fault of the list and throws
// std::out_of_range.
void play(Canvas& canvas, std::span<const Step> steps, const Table& table = {});
// The same on a canvas of its own, whose block goes when the list ends.
void play(Display& display, std::span<const Step> steps, const Table& table = {});

} // namespace quillabee::steps
