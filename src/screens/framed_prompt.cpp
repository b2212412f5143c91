#include "screens/framed_prompt.h"

#include <cmath>

namespace quillabee {

namespace {

using namespace steps;

// The band between the frames takes the colour the list is played with.
constexpr Number kBandColour = slot(0);

constexpr Step kOuterFrameAndBand[] = {
    drawLine(0, 75, 315, 75, 9),      // top
    drawLine(315, 75, 315, 125, 9),   // right
    drawLine(315, 125, 0, 125, 9),    // bottom
    drawLine(0, 125, 0, 75, 9),       // left
    floodFill(2, 76, kBandColour, 9), // the band up to the inner frame
};

} // namespace

void showFramedPrompt(Services& services, int fillColour) {
    Display& display = services.display;
    display.setScreenMode(ScreenMode::Mode320);
    display.setPalette(2, 6);
    display.setTextColor(14, 0);
    display.clearScreen();
    play(display, kInnerFrame);
    const double band[] = {static_cast<double>(fillColour)};
    play(display, kOuterFrameAndBand, {band});
}

Text centred(std::string_view text) {
    // Single precision, halves to the even neighbour: 17.5 gives 18, 10.5 gives 10.
    float half = (40.0f - static_cast<float>(text.size())) / 2.0f;
    long blanks = std::lrint(half);
    if (blanks < 0) {
        blanks = 0;
    }
    return Text(static_cast<std::size_t>(blanks), ' ') + Text(text);
}

void centredLine(Display& display, int row, std::string_view text) {
    display.locate(row);
    display.printText(centred(text), PrintEnding::Newline);
}

} // namespace quillabee
