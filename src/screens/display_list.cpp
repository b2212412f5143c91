/*
 * Carries out a list of steps as display calls, strictly in list order. Numbers are resolved
 * against the table only when their step runs, so one constant list can draw several variants. A
 * grabbed block stays in the canvas for later put steps, so the grab has to come before the puts
 * that use it.
 */
#include "screens/display_list.h"

#include <stdexcept>
#include <string>

namespace quillabee::steps {

namespace {

double valueOf(const Number& number, const Table& table) {
    if (number.slot == Number::kWritten) {
        return number.value;
    }
    // The sign is tested before the cast, which would turn -2 into a huge index. With an empty
    // table even slot 0 throws.
    if (number.slot < 0 || static_cast<std::size_t>(number.slot) >= table.numbers.size()) {
        throw std::out_of_range("a step names slot " + std::to_string(number.slot) + " of a table of " +
                                std::to_string(table.numbers.size()));
    }
    return table.numbers[static_cast<std::size_t>(number.slot)];
}

void playStep(Canvas& canvas, const Step& step, const Table& table) {
    Display& display = canvas.display;
    const auto real = [&](std::size_t i) { return valueOf(step.numbers[i], table); };
    // The cast drops the fraction, so 2.9 becomes 2; only a circle's radius is passed on
    // unrounded.
    const auto whole = [&](std::size_t i) { return static_cast<int>(real(i)); };
    switch (step.call) {
    case Call::SetScreenMode:
        return display.setScreenMode(step.mode);
    case Call::SetPalette:
        return display.setPalette(whole(0), whole(1));
    case Call::SetTextColor:
        return display.setTextColor(whole(0), whole(1));
    case Call::ClearScreen:
        return display.clearScreen();
    case Call::LocateRow:
        return display.locate(whole(0));
    case Call::Locate:
        return display.locate(whole(0), whole(1));
    case Call::PrintText:
        return display.printText(step.text, step.ending);
    case Call::PrintNumber:
        return display.printNumber(whole(0));
    case Call::DrawLine:
        return display.drawLine(whole(0), whole(1), whole(2), whole(3), whole(4));
    case Call::PlotPoint:
        return display.plotPoint(whole(0), whole(1), whole(2));
    case Call::PlotPoints:
        for (const Point& p : step.points.fromTable ? table.points : step.points.list) {
            display.plotPoint(p.x, p.y, whole(0));
        }
        return;
    case Call::DrawCircle:
        return display.drawCircle(whole(0), whole(1), real(2), whole(3), step.circle);
    case Call::FloodFill:
        return display.floodFill(whole(0), whole(1), whole(2), whole(3));
    case Call::GrabBlock:
        // Replaces the block held so far; later put steps draw this one.
        canvas.block = display.grabBlock(whole(0), whole(1), whole(2), whole(3));
        return;
    case Call::PutBlock:
        return display.putBlock(whole(0), whole(1), canvas.block, step.action);
    }
}

} // namespace

void play(Canvas& canvas, std::span<const Step> steps, const Table& table) {
    // A bad slot throws partway through, leaving the earlier steps already drawn.
    for (const Step& step : steps) {
        playStep(canvas, step, table);
    }
}

void play(Display& display, std::span<const Step> steps, const Table& table) {
    // Starts with a default block, so a list played here can't put one grabbed by an earlier list.
    Canvas canvas{display};
    play(canvas, steps, table);
}

} // namespace quillabee::steps
