#include "screens/mascot.h"

#include <span>

namespace quillabee {

namespace {

struct Point {
    int x, y;
};

// The eleven numbers in which the three figures differ.
struct VariantValues {
    double head;                  // H
    double ear;                   // E
    int innerEar;                 // I
    int eyeOutline;               // Eo
    int eyeFill;                  // Ef
    double nose;                  // N
    int noseOutline;              // No
    int noseFill;                 // Nf
    double paw;                   // P
    int tail;                     // T
    std::span<const Point> mouth; // M
};

constexpr Point kSmile[] = {{155, 117}, {156, 118}, {157, 119}, {158, 120}, {159, 121}, {160, 121},
                            {161, 121}, {162, 120}, {163, 119}, {164, 118}, {165, 117}};
constexpr Point kFrown[] = {{154, 126}, {155, 125}, {156, 124}, {157, 123}, {158, 122}, {159, 121},
                            {160, 121}, {161, 122}, {162, 123}, {163, 124}, {164, 125}, {165, 126}};

// clang-format off
// One row for each variant, in the order of MascotVariant.
constexpr VariantValues kVariants[] = {
    //              H   E   I  Eo  Ef  N  No  Nf   P  T  M
    /* Correct */ {50, 30, 12,  0,  7, 6,  0,  0, 10, 7, kSmile},
    /* Wrong   */ {50, 30,  7,  1,  5, 5,  1,  5,  8, 4, kFrown},
    /* Title   */ {53, 32, 12,  0,  7, 6,  0,  0,  8, 7, kSmile},
};
// clang-format on

const VariantValues& valuesOf(MascotVariant variant) {
    return kVariants[static_cast<std::size_t>(variant)];
}

// A number of the display list: either written out, or one of the variant values.
enum class Symbol { None, H, E, I, Eo, Ef, N, No, Nf, P, T };

struct Value {
    Symbol symbol = Symbol::None;
    double number = 0;
};

constexpr Value operator""_v(unsigned long long number) {
    return Value{Symbol::None, static_cast<double>(number)};
}
constexpr Value H{Symbol::H}, E{Symbol::E}, I{Symbol::I}, Eo{Symbol::Eo}, Ef{Symbol::Ef}, N{Symbol::N},
    No{Symbol::No}, Nf{Symbol::Nf}, P{Symbol::P}, T{Symbol::T};

double resolve(Value value, const VariantValues& v) {
    switch (value.symbol) {
    case Symbol::None:
        return value.number;
    case Symbol::H:
        return v.head;
    case Symbol::E:
        return v.ear;
    case Symbol::I:
        return v.innerEar;
    case Symbol::Eo:
        return v.eyeOutline;
    case Symbol::Ef:
        return v.eyeFill;
    case Symbol::N:
        return v.nose;
    case Symbol::No:
        return v.noseOutline;
    case Symbol::Nf:
        return v.noseFill;
    case Symbol::P:
        return v.paw;
    case Symbol::T:
        return v.tail;
    }
    return value.number;
}

enum class Op { Circle, Fill, Points, Line, Tail, Mouth };

struct Step {
    Op op = Op::Circle;
    Point at{};                    // centre, start of a fill, or first end of a line
    Point to{};                    // other end of a line
    Value radius{};                // a circle's radius
    Value colour{};                // outline, point or line colour; a fill's paint
    Value border{};                // a fill's border
    std::span<const Point> points; // the pixels of a Points step
};

constexpr Step circle(int x, int y, Value radius, Value colour) {
    return {Op::Circle, {x, y}, {}, radius, colour, {}, {}};
}
constexpr Step fill(int x, int y, Value paint, Value border) {
    return {Op::Fill, {x, y}, {}, {}, paint, border, {}};
}
constexpr Step points(std::span<const Point> list, Value colour) {
    return {Op::Points, {}, {}, {}, colour, {}, list};
}
constexpr Step line(int x1, int y1, int x2, int y2) {
    return {Op::Line, {x1, y1}, {x2, y2}, {}, Value{Symbol::None, kForeground}, {}, {}};
}
constexpr Step tail(Value colour) {
    return {Op::Tail, {}, {}, {}, colour, {}, {}};
}
constexpr Step mouth(Value colour) {
    return {Op::Mouth, {}, {}, {}, colour, {}, {}};
}

constexpr Point kClawMarks[] = {{208, 197}, {209, 196}, {210, 195}, {202, 194},
                                {203, 193}, {204, 192}, {201, 190}, {202, 189}};
constexpr Point kPawMarks[] = {{170, 178}, {170, 179}, {168, 178}, {168, 179}, {166, 176}, {166, 177}};
constexpr Point kLeftPupil[] = {{150, 88}, {149, 89}, {150, 89}, {151, 89}, {149, 90}, {150, 90},
                                {151, 90}, {149, 91}, {150, 91}, {151, 91}, {150, 92}};
constexpr Point kRightPupil[] = {{170, 88}, {169, 89}, {170, 89}, {171, 89}, {169, 90}, {170, 90},
                                 {171, 90}, {169, 91}, {170, 91}, {171, 91}, {170, 92}};

// The tail: an open arc over the top of a tall ellipse.
constexpr Point kTailCentre{283, 126};
constexpr double kTailRadius = 80;
constexpr double kTailEndRadians = 2.263961;
constexpr double kTailAspect = 3;

constexpr Step kMascot[] = {
    circle(160, 100, H, 2_v),    // 1 head
    fill(160, 100, 2_v, 2_v),    // 2
    circle(236, 176, 25_v, 2_v), // 3 foot
    fill(236, 176, 2_v, 2_v),    // 4
    circle(210, 190, 10_v, 2_v), // 5 toe
    fill(210, 190, 2_v, 2_v),    // 6
    points(kClawMarks, 0_v),     // 7 claw marks
    circle(245, 135, 65_v, 2_v), // 8 body
    fill(245, 135, 2_v, 2_v),    // 9
    circle(106, 52, E, 2_v),     // 10 left ear
    fill(106, 52, 2_v, 2_v),     // 11
    circle(106, 52, 20_v, I),    // 12 left inner ear
    fill(106, 52, I, I),         // 13
    circle(215, 52, E, 2_v),     // 14 right ear
    fill(215, 52, 2_v, 2_v),     // 15
    circle(215, 52, 20_v, I),    // 16 right inner ear
    fill(215, 52, I, I),         // 17
    circle(150, 90, 5_v, Eo),    // 18 left eye
    fill(150, 90, Ef, Eo),       // 19
    circle(170, 90, 5_v, Eo),    // 20 right eye
    fill(170, 90, Ef, Eo),       // 21
    circle(160, 100, N, No),     // 22 nose
    fill(160, 100, Nf, No),      // 23
    circle(185, 160, P, 2_v),    // 24 paw
    fill(185, 160, 2_v, 2_v),    // 25
    circle(175, 167, 7_v, 2_v),  // 26
    fill(175, 167, 2_v, 2_v),    // 27
    circle(170, 175, 5_v, 2_v),  // 28
    fill(170, 175, 2_v, 2_v),    // 29
    points(kPawMarks, 0_v),      // 30 paw marks
    line(167, 100, 234, 104),    // 31 whiskers
    line(152, 100, 85, 104),     // 32
    line(167, 100, 234, 125),    // 33
    line(152, 100, 85, 125),     // 34
    line(167, 100, 234, 145),    // 35
    line(152, 100, 84, 145),     // 36
    tail(T),                     // 37 tail
    mouth(0_v),                  // 38 mouth
    points(kLeftPupil, 0_v),     // 39 left pupil
    points(kRightPupil, 0_v),    // 40 right pupil
};

int colourOf(Value value, const VariantValues& v) {
    return static_cast<int>(resolve(value, v));
}

void play(Display& display, const Step& step, const VariantValues& v) {
    const int colour = colourOf(step.colour, v);
    switch (step.op) {
    case Op::Circle:
        display.drawCircle(step.at.x, step.at.y, resolve(step.radius, v), colour);
        return;
    case Op::Fill:
        display.floodFill(step.at.x, step.at.y, colour, colourOf(step.border, v));
        return;
    case Op::Points:
    case Op::Mouth:
        for (const Point& p : step.op == Op::Mouth ? v.mouth : step.points) {
            display.plotPoint(p.x, p.y, colour);
        }
        return;
    case Op::Line:
        display.drawLine(step.at.x, step.at.y, step.to.x, step.to.y, colour);
        return;
    case Op::Tail:
        display.drawCircle(kTailCentre.x, kTailCentre.y, kTailRadius, colour,
                           {0.0, kTailEndRadians, kTailAspect});
        return;
    }
}

} // namespace

void drawMascot(Display& display, MascotVariant variant) {
    const VariantValues& values = valuesOf(variant);
    for (const Step& step : kMascot) {
        play(display, step, values);
    }
}

} // namespace quillabee
