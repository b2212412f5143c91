/*
 * Turns a picture's steps into display calls in list order, putting the caller's colour wherever a
 * step holds kPass.
 */
#include "screens/picture.h"

namespace quillabee::picture {

void play(Display& display, std::span<const Step> steps, int passColour) {
    const auto colourOf = [passColour](int colour) { return colour == kPass ? passColour : colour; };
    for (const Step& s : steps) {
        switch (s.op) {
        case Op::Text:
            // The row goes first, so y leads here.
            display.locate(s.y, s.x);
            display.printText(s.text, PrintEnding::Newline);
            break;
        case Op::Line:
            display.drawLine(s.x, s.y, s.x2, s.y2, colourOf(s.colour));
            break;
        case Op::Circle:
            display.drawCircle(s.x, s.y, s.radius, colourOf(s.colour), s.options);
            break;
        case Op::Fill:
            // The border is mapped too, so a fill can stop at an outline drawn in the passed
            // colour.
            display.floodFill(s.x, s.y, colourOf(s.colour), colourOf(s.border));
            break;
        case Op::Point:
            display.plotPoint(s.x, s.y, colourOf(s.colour));
            break;
        }
    }
}

} // namespace quillabee::picture
