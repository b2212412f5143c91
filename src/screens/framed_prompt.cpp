#include "screens/framed_prompt.h"

#include <cmath>

#include "screens/segments.h"

namespace quillabee {

namespace {

constexpr int kFrameColour = 9;

constexpr Segment kInnerFrame[] = {
    {5, 80, 310, 80}, {5, 80, 5, 120}, {5, 120, 310, 120}, {310, 120, 310, 80}};
constexpr Segment kOuterFrame[] = {
    {0, 75, 315, 75}, {315, 75, 315, 125}, {315, 125, 0, 125}, {0, 125, 0, 75}};

} // namespace

void showFramedPrompt(Services& services, int fillColour) {
    Display& display = services.display;
    display.setScreenMode(ScreenMode::Mode320);
    display.setPalette(2, 6);
    display.setTextColor(14, 0);
    display.clearScreen();
    drawSegments(display, kInnerFrame, kFrameColour);
    drawSegments(display, kOuterFrame, kFrameColour);
    display.floodFill(2, 76, fillColour, kFrameColour);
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
