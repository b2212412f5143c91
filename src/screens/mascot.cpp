#include "screens/mascot.h"

#include <array>

#include "screens/display_list.h"

namespace quillabee {

namespace {

using namespace steps;

constexpr Point kSmile[] = {{155, 117}, {156, 118}, {157, 119}, {158, 120}, {159, 121}, {160, 121},
                            {161, 121}, {162, 120}, {163, 119}, {164, 118}, {165, 117}};
constexpr Point kFrown[] = {{154, 126}, {155, 125}, {156, 124}, {157, 123}, {158, 122}, {159, 121},
                            {160, 121}, {161, 122}, {162, 123}, {163, 124}, {164, 125}, {165, 126}};

// The eleven values in which the three figures differ: ten numbers and the mouth.
struct Variant {
    std::array<double, 10> numbers;
    std::span<const Point> mouth;
};

// clang-format off
// One row for each variant, in the order of MascotVariant.
constexpr Variant kVariants[] = {
    //               H   E   I  Eo  Ef  N  No  Nf   P  T    M
    /* Correct */ {{50, 30, 12,  0,  7, 6,  0,  0, 10, 7}, kSmile},
    /* Wrong   */ {{50, 30,  7,  1,  5, 5,  1,  5,  8, 4}, kFrown},
    /* Title   */ {{53, 32, 12,  0,  7, 6,  0,  0,  8, 7}, kSmile},
};
// clang-format on

// The columns of kVariants: head and ear radii, inner ear colour, eye outline and fill, nose
// radius, outline and fill, paw radius, tail colour, and the mouth.
constexpr Number H = slot(0), E = slot(1), I = slot(2), Eo = slot(3), Ef = slot(4), N = slot(5), No = slot(6),
                 Nf = slot(7), P = slot(8), T = slot(9);
constexpr Points M = kTablePoints;

constexpr Point kClawMarks[] = {{208, 197}, {209, 196}, {210, 195}, {202, 194},
                                {203, 193}, {204, 192}, {201, 190}, {202, 189}};
constexpr Point kPawMarks[] = {{170, 178}, {170, 179}, {168, 178}, {168, 179}, {166, 176}, {166, 177}};
constexpr Point kLeftPupil[] = {{150, 88}, {149, 89}, {150, 89}, {151, 89}, {149, 90}, {150, 90},
                                {151, 90}, {149, 91}, {150, 91}, {151, 91}, {150, 92}};
constexpr Point kRightPupil[] = {{170, 88}, {169, 89}, {170, 89}, {171, 89}, {169, 90}, {170, 90},
                                 {171, 90}, {169, 91}, {170, 91}, {171, 91}, {170, 92}};

// The tail: an open arc over the top of an ellipse three times as tall as wide.
constexpr CircleOptions kTail{0.0, 2.263961, 3.0};

constexpr Step kMascot[] = {
    drawCircle(160, 100, H, 2),         // 1 head
    floodFill(160, 100, 2, 2),          // 2
    drawCircle(236, 176, 25, 2),        // 3 foot
    floodFill(236, 176, 2, 2),          // 4
    drawCircle(210, 190, 10, 2),        // 5 toe
    floodFill(210, 190, 2, 2),          // 6
    plotPoints(kClawMarks, 0),          // 7 claw marks
    drawCircle(245, 135, 65, 2),        // 8 body
    floodFill(245, 135, 2, 2),          // 9
    drawCircle(106, 52, E, 2),          // 10 left ear
    floodFill(106, 52, 2, 2),           // 11
    drawCircle(106, 52, 20, I),         // 12 left inner ear
    floodFill(106, 52, I, I),           // 13
    drawCircle(215, 52, E, 2),          // 14 right ear
    floodFill(215, 52, 2, 2),           // 15
    drawCircle(215, 52, 20, I),         // 16 right inner ear
    floodFill(215, 52, I, I),           // 17
    drawCircle(150, 90, 5, Eo),         // 18 left eye
    floodFill(150, 90, Ef, Eo),         // 19
    drawCircle(170, 90, 5, Eo),         // 20 right eye
    floodFill(170, 90, Ef, Eo),         // 21
    drawCircle(160, 100, N, No),        // 22 nose
    floodFill(160, 100, Nf, No),        // 23
    drawCircle(185, 160, P, 2),         // 24 paw
    floodFill(185, 160, 2, 2),          // 25
    drawCircle(175, 167, 7, 2),         // 26
    floodFill(175, 167, 2, 2),          // 27
    drawCircle(170, 175, 5, 2),         // 28
    floodFill(170, 175, 2, 2),          // 29
    plotPoints(kPawMarks, 0),           // 30 paw marks
    drawLine(167, 100, 234, 104),       // 31 whiskers, in the foreground colour
    drawLine(152, 100, 85, 104),        // 32
    drawLine(167, 100, 234, 125),       // 33
    drawLine(152, 100, 85, 125),        // 34
    drawLine(167, 100, 234, 145),       // 35
    drawLine(152, 100, 84, 145),        // 36
    drawCircle(283, 126, 80, T, kTail), // 37 tail
    plotPoints(M, 0),                   // 38 mouth
    plotPoints(kLeftPupil, 0),          // 39 left pupil
    plotPoints(kRightPupil, 0),         // 40 right pupil
};

} // namespace

void drawMascot(Display& display, MascotVariant variant) {
    const Variant& values = kVariants[static_cast<std::size_t>(variant)];
    play(display, kMascot, {values.numbers, values.mouth});
}

} // namespace quillabee
