/*
 * Tests the drawing tool at several depths: the display list parser and the icon scaler are called
 * directly, runDraw is called in process with string streams, and the built quillabee-draw is run
 * as a program whose exit code, error text and output files are read back. Refusals and icon
 * shapes are tables of cases run through one shared body each. Throughout, exit code 2 goes with
 * arguments or a list that is refused, and 1 with an output file that cannot be written.
 */
#include "draw/display_list.h"
#include "draw/draw_runner.h"
#include "draw/icon.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <map>
#include <sstream>

#include "support/png_reader.h"
#include "support/run_program.h"
#include "text/quoted_input.h"

namespace quillabee::draw {
namespace {

using quillabee::testing::readStoredPng;
using quillabee::testing::readWholeFile;
using quillabee::testing::runBuiltProgram;
using quillabee::testing::ScratchDirectory;

// Ends in a slash, so a fixture's name is appended directly.
const std::string kData = std::string(QUILLABEE_TEST_DATA) + "/host/";

// A list that must be refused, with the line number the error must carry and its complete message.
struct BadList {
    const char* list;
    int line;
    const char* message;
};

// Adds nothing of its own; TEST_P needs a class through which GetParam hands the body one case at
// a time.
class DisplayListRefuse : public ::testing::TestWithParam<BadList> {};

TEST_P(DisplayListRefuse, NamesTheLineAndTheFault) {
    try {
        parseDisplayList(GetParam().list);
        // Reached only when the parser throws nothing. FAIL records the failure and returns, so it
        // does not land in the handler below; an exception of another type is not caught there
        // either and fails the test by itself.
        FAIL() << "accepted: " << GetParam().list;
    } catch (const DisplayListError& error) {
        EXPECT_EQ(error.line(), GetParam().line);
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare
        // addresses.
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DisplayListRefuse,
    ::testing::Values(
        BadList{"drawLine 1 2 3 4", 1, "drawLine needs 5 numbers: x1 y1 x2 y2 colour"},
        BadList{"# comment\n\nclearScreen\nfrobnicate 1", 4, "unknown call frobnicate"},
        BadList{"plotPoint 1.5 2 3", 1, "plotPoint: 1.5 is not a whole number"},
        BadList{"plotPoint 1 2 \"3\"", 1, "plotPoint: 3 is not a whole number"},
        BadList{"locate 1,2", 1, "locate: 1,2 is not a whole number"},
        BadList{"locate", 1, "locate needs 2 numbers: row [column]"},
        BadList{"clearScreen now", 1, "clearScreen takes no arguments"},
        BadList{"setScreenMode Mode13", 1,
                "setScreenMode: Mode13 is not a mode (Mode320, Mode640 or Mode640Mono)"},
        BadList{"printText \"open newline", 1, "a text is missing its closing double quote"},
        BadList{"printText \"a\"", 1,
                "printText needs a text in double quotes and an ending (newline, stay or zone)"},
        BadList{"printText \"a\" semicolon", 1,
                "printText: semicolon is not an ending (newline, stay or zone)"},
        BadList{"printText \"\xE2\x82\xAC\" stay", 1,
                "printText: \xE2\x82\xAC has no code page 437 character"},
        BadList{"drawCircle 1 2 r 4", 1, "drawCircle: r is not a number"},
        BadList{"drawCircle 1 2 3", 1,
                "drawCircle needs 4 numbers: cx cy radius colour, then start= end= aspect= if wanted"},
        BadList{"drawCircle 1 2 3 4 start=1 start=2", 1, "drawCircle: start= given twice"},
        BadList{"drawCircle 1 2 3 4 tilt=2", 1, "drawCircle: tilt=2 is not start=, end= or aspect="},
        BadList{"drawCircle 1 2 3 4 end=", 1, "drawCircle: end= needs a number"},
        BadList{"putBlock 0 0 copy\ngrabBlock 0 0 1 1", 1,
                "putBlock before any grabBlock: there is no block to put"},
        BadList{"grabBlock 0 0 1 1\nputBlock 0 0 and", 2, "putBlock: and is not an action (copy or xor)"}));

// The list mixes forms the parser must accept: a CR LF end among LF ends, leading spaces, a
// comment after a call, a number with a plus sign, locate with and without a column, and circle
// options out of their usual order.
TEST(DisplayListParse, ReadsEveryCallWithItsOptionalParts) {
    std::vector<DrawStep> steps = parseDisplayList("setScreenMode Mode640\r\n"
                                                   "  setPalette 2 9\n"
                                                   "setTextColor 14 0 # yellow\n"
                                                   "locate 5\n"
                                                   "locate +5 5\n"
                                                   "printText \"V E R Y  G O O D\" zone\n"
                                                   "printNumber -7\n"
                                                   "drawCircle 160 100 50 2 aspect=3 end=2.263961 start=0\n"
                                                   "drawCircle 160 100 50.5 -1\n"
                                                   "floodFill 160 100 2 2\n"
                                                   "grabBlock 485 282 540 322\n"
                                                   "putBlock 2 305 xor\n");
    // The numbers must run from 1 to 12 without a gap, which also shows that CR LF counts as one
    // line end.
    std::vector<int> lines;
    for (const DrawStep& step : steps) {
        lines.push_back(step.line);
    }
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(steps[7].step.call, quillabee::steps::Call::DrawCircle);
}

// Whether a step read from a line is the step the game writes in its code (whose text stands
// in the step itself).
bool sameStep(const DrawStep& read, const steps::Step& written) {
    // The list's line number is left out of the comparison, since a step written in code has none.
    const steps::Step& step = read.step;
    for (std::size_t i = 0; i < step.numbers.size(); ++i) {
        // Both slot and value must agree, so the right value under a different slot still counts
        // as a difference.
        if (step.numbers[i].slot != written.numbers[i].slot ||
            step.numbers[i].value != written.numbers[i].value) {
            return false;
        }
    }
    // The circle's values are compared with == and no tolerance: 2.263961 read from text must give
    // exactly what the literal in the code gives. The text is taken from read.text on one side and
    // written.text on the other.
    return step.call == written.call && step.circle.start == written.circle.start &&
           step.circle.end == written.circle.end && step.circle.aspect == written.circle.aspect &&
           read.text == written.text && step.ending == written.ending && step.mode == written.mode &&
           step.action == written.action;
}

// quillabee-draw plays the very steps of the game's own pictures.
TEST(DisplayListParse, BuildsTheStepsTheGameWrites) {
    using namespace steps;
    // Each line has its counterpart at the same index of the array below, so a line added here
    // needs a step added there.
    const std::vector<DrawStep> read =
        parseDisplayList("setScreenMode Mode640Mono\n"
                         "setPalette 2 9\n"
                         "setTextColor 14 0\n"
                         "clearScreen\n"
                         "locate 5\n"
                         "locate 2 33\n"
                         "printText \"Q U I L L A B E E\" zone\n"
                         "printNumber -7\n"
                         "drawLine 6 6 190 6 4\n"
                         "plotPoint 494 298 0\n"
                         "drawCircle 283 126 80 7 start=0 end=2.263961 aspect=3\n"
                         "drawCircle 320 90 60.5 -1\n"
                         "floodFill 160 100 2 2\n"
                         "grabBlock 485 282 540 322\n"
                         "putBlock 485 282 xor\n"
                         "putBlock 2 305 copy\n");
    // The braces of the first circle hold start, end and aspect in that order. The second circle's
    // colour -1 in the list has to equal kForeground here.
    const Step written[] = {
        setScreenMode(ScreenMode::Mode640Mono),
        setPalette(2, 9),
        setTextColor(14, 0),
        clearScreen(),
        locate(5),
        locate(2, 33),
        printText("Q U I L L A B E E", PrintEnding::NextZone),
        printNumber(-7),
        drawLine(6, 6, 190, 6, 4),
        plotPoint(494, 298, 0),
        drawCircle(283, 126, 80, 7, {0.0, 2.263961, 3.0}),
        drawCircle(320, 90, 60.5, kForeground),
        floodFill(160, 100, 2, 2),
        grabBlock(485, 282, 540, 322),
        putBlock(485, 282, PutAction::Xor),
        putBlock(2, 305, PutAction::Copy),
    };
    // Has to stop the test on a mismatch: the loop runs to read.size() and would pass the end of
    // the shorter array.
    ASSERT_EQ(read.size(), std::size(written));
    for (std::size_t i = 0; i < read.size(); ++i) {
        // sameStep tells only yes or no, so the list's line number is added to show which step
        // differs.
        EXPECT_TRUE(sameStep(read[i], written[i])) << "line " << read[i].line;
    }
}

TEST(DrawPlayer, PlaysTheLineAndBoxFixtureToTheHandWorkedPicture) {
    ScratchDirectory scratch("draw-box");
    auto run = runBuiltProgram("quillabee-draw",
                               kData + "line_and_box.list --png " + (scratch / "box.png").string());
    // Without a successful run there is no picture to read, so the test stops here and shows what
    // the program wrote to its error stream.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto png = readStoredPng(scratch / "box.png");
    ASSERT_EQ(png.width, 320);
    ASSERT_EQ(png.height, 200);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_PALETTE);

    // The expected picture holds one attribute a pixel, row by row, and starts as background 0.
    std::vector<std::uint8_t> expected(320 * 200, 0);
    auto set = [&](int x, int y, std::uint8_t attribute) {
        expected[static_cast<std::size_t>(y * 320 + x)] = attribute;
    };
    // Both ends belong to the line: x from 10 to 20 is eleven pixels. The five points after it,
    // from (100,100) to (104,102), fall half a row per column; the halves 100.5 and 101.5 go to
    // the greater row, which gives rows 100, 101, 101, 102, 102.
    for (int x = 10; x <= 20; ++x) {
        set(x, 10, 4);
    }
    set(100, 100, 3);
    set(101, 101, 3);
    set(102, 101, 3);
    set(103, 102, 3);
    set(104, 102, 3);
    // The box is 11 by 11 pixels: 40 border pixels in attribute 1 around 9 by 9 inside in
    // attribute 2.
    for (int y = 30; y <= 40; ++y) {
        for (int x = 30; x <= 40; ++x) {
            bool border = x == 30 || x == 40 || y == 30 || y == 40;
            set(x, y, border ? 1 : 2);
        }
    }
    set(319, 199, 15);
    set(50, 50, 4);
    set(53, 50, 4);
    int wrong = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            // The && counts only pixels that differ. Counting goes on past ten but reporting
            // stops, so a badly wrong picture does not flood the log and the check after the loops
            // still shows the full total.
            if (png.at(x, y) != expected[static_cast<std::size_t>(y * 320 + x)] && ++wrong <= 10) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(png.at(x, y)) << ", expected "
                              << int(expected[static_cast<std::size_t>(y * 320 + x)]);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // The standard colours, with attribute 1 set to light blue.
    ASSERT_EQ(png.palette.size(), 16u);
    // The pixels hold attributes, not colours, so the colours are checked separately through the
    // file's palette, as 0xRRGGBB.
    EXPECT_EQ(png.palette[0], 0x000000u);
    EXPECT_EQ(png.palette[1], 0x5555FFu);
    EXPECT_EQ(png.palette[2], 0x00AA00u);
    EXPECT_EQ(png.palette[4], 0xAA0000u);
    EXPECT_EQ(png.palette[15], 0xFFFFFFu);
}

TEST(DrawPlayer, WritesTheTextLayerInTheDumpForm) {
    ScratchDirectory scratch("draw-text");
    // A picture is asked for as well, because a list given without --png is refused.
    auto run = runBuiltProgram("quillabee-draw", kData + "text.list --png " + (scratch / "t.png").string() +
                                                     " --txt " + (scratch / "t.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The two files are compared as whole strings, so a difference in trailing blanks or line ends
    // fails too.
    EXPECT_EQ(readWholeFile(scratch / "t.txt"), readWholeFile(kData + "text.expected.txt"));
}

TEST(DrawPlayer, ABadLineStopsItWithTheLineNumberAndNoPicture) {
    ScratchDirectory scratch("draw-bad");
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the program reads it.
    std::ofstream(scratch / "bad.list") << "clearScreen\n# fine so far\ndrawLine 1 2 3\n";
    std::string list = (scratch / "bad.list").string();
    auto run = runBuiltProgram("quillabee-draw", list + " --png " + (scratch / "bad.png").string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors, quotedName(list) + ":3: drawLine needs 5 numbers: x1 y1 x2 y2 colour\n");
    // The first line is a valid call, yet no picture may be left behind when a later line is
    // refused.
    EXPECT_FALSE(std::filesystem::exists(scratch / "bad.png"));
}

TEST(DrawPlayer, RefusesMissingArgumentsAndUnreadableLists) {
    ScratchDirectory scratch("draw-args");
    // First a list without --png, then --png without a list.
    EXPECT_EQ(runBuiltProgram("quillabee-draw", kData + "text.list").exitCode, 2);
    EXPECT_EQ(runBuiltProgram("quillabee-draw", "--png x.png").exitCode, 2);
    auto missing = runBuiltProgram("quillabee-draw", (scratch / "none.list").string() + " --png x.png");
    EXPECT_EQ(missing.exitCode, 2);
    // Only the file's name is looked for, in its shortened form; the rest of the message is left
    // open.
    EXPECT_NE(missing.errors.find(quotedName((scratch / "none.list").string())), std::string::npos);
    // The list is good and the arguments are complete, but the test never creates the directory
    // "no". The failure is therefore one of writing, with exit code 1 instead of 2.
    auto unwritable =
        runBuiltProgram("quillabee-draw", kData + "text.list --png " + (scratch / "no" / "x.png").string());
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.errors.find(quotedName((scratch / "no" / "x.png").string())), std::string::npos);
}

// A figure of figureWidth x figureHeight pixels at (left, top) of a transparent picture;
// each pixel's colour tells where it came from. `columns` and `rows` say which column and
// row of the figure each icon pixel shows, -1 where it is transparent, worked out by hand
// for pixels 1.2 times as tall as they are wide.
struct IconCase {
    // Also becomes the last part of the test's name, so it must be unique among the cases and made
    // of letters, digits or underscores.
    const char* name;
    int pictureWidth, pictureHeight, left, top, figureWidth, figureHeight, size;
    // Both vectors need exactly `size` entries, as the test indexes them by icon column and icon
    // row.
    std::vector<int> columns;
    std::vector<int> rows;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a case, not its raw
// bytes.
void PrintTo(const IconCase& c, std::ostream* out) {
    *out << c.name;
}

// Tens of x and y keep neighbours clearly apart and give each source pixel its own colour. They
// fit a byte up to coordinate 25; the largest used here is 12. Alpha 255 makes the figure opaque.
std::array<std::uint8_t, 4> sourceColour(int x, int y) {
    return {static_cast<std::uint8_t>(10 * x), static_cast<std::uint8_t>(10 * y), 200, 255};
}

class SquareIcon : public ::testing::TestWithParam<IconCase> {};

// The expected maps agree with taking the source at the centre of each icon pixel. In WideFigure
// icon row 5 lies 3.5 rows into the figure, and 3.5 / 1.2 = 2.9 falls in source row 2, as icon row
// 4 does with 2.5 / 1.2 = 2.1. In TallFigure the scale is 2, so three columns become six, with
// three transparent ones on either side.
TEST_P(SquareIcon, CorrectsTheAspectCentresAndScales) {
    const IconCase& c = GetParam();
    // Zeroed bytes mean alpha 0, so everything outside the figure starts transparent.
    RgbaImage picture{
        c.pictureWidth, c.pictureHeight,
        std::vector<std::uint8_t>(static_cast<std::size_t>(c.pictureWidth * c.pictureHeight * 4), 0)};
    for (int y = c.top; y < c.top + c.figureHeight; ++y) {
        for (int x = c.left; x < c.left + c.figureWidth; ++x) {
            auto colour = sourceColour(x, y);
            std::copy(colour.begin(), colour.end(),
                      picture.rgba.begin() + static_cast<std::ptrdiff_t>((y * c.pictureWidth + x) * 4));
        }
    }
    RgbaImage icon = squareIcon(picture, 1.2, c.size);
    ASSERT_EQ(icon.width, c.size);
    ASSERT_EQ(icon.height, c.size);
    for (int iy = 0; iy < c.size; ++iy) {
        for (int ix = 0; ix < c.size; ++ix) {
            const int column = c.columns[static_cast<std::size_t>(ix)];
            const int row = c.rows[static_cast<std::size_t>(iy)];
            // Starts as four zeros, which is what a transparent icon pixel must hold: its colour
            // bytes are compared as well as its alpha. A -1 in either the column or the row is
            // enough to leave it so.
            std::array<std::uint8_t, 4> expected{};
            if (column >= 0 && row >= 0) {
                expected = sourceColour(c.left + column, c.top + row);
            }
            std::array<std::uint8_t, 4> actual{};
            std::copy_n(icon.rgba.begin() + static_cast<std::ptrdiff_t>((iy * c.size + ix) * 4), 4,
                        actual.begin());
            EXPECT_EQ(actual, expected) << "icon pixel " << ix << "," << iy;
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Figures, SquareIcon,
    ::testing::Values(
        // 10 x 6 in square pixels: two transparent rows above and below, a source row on
        // 1.2 icon rows.
        IconCase{"WideFigure", 16, 12, 3, 4, 10, 5, 10,
                 {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                 {-1, -1, 0, 1, 2, 2, 3, 4, -1, -1}},
        // 3 x 6 in square pixels on a square of 6, drawn at two icon pixels to one.
        IconCase{"TallFigure", 8, 8, 2, 1, 3, 5, 12,
                 {-1, -1, -1, 0, 0, 1, 1, 2, 2, -1, -1, -1},
                 {0, 0, 1, 1, 1, 2, 2, 3, 3, 3, 4, 4}},
        IconCase{"OnePixelFillsTheIcon", 8, 8, 5, 5, 1, 1, 4, {0, 0, 0, 0}, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<IconCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(SquareIconRefuse, AnEmptyPicture) {
    // 64 bytes are 4 x 4 pixels of four bytes. With alpha 0 everywhere there is no figure to
    // measure, and the call must throw.
    RgbaImage empty{4, 4, std::vector<std::uint8_t>(64, 0)};
    EXPECT_THROW(squareIcon(empty, 1.2, 16), std::invalid_argument);
}

// The mascot of the feedback screens spans x 76 (the left ear, radius 30 about 106) to 310
// (the body, radius 65 about 245), and y 27 (the ear's top, 52 - 30 x 5/6) to 198 (the toe,
// 190 + 10 x 5/6): 235 x 172 pixels, 235 x 206.4 in square pixels.
TEST(DrawPlayerIcon, IsTheMascotWithSquarePixelsOnATransparentSquare) {
    ScratchDirectory scratch("draw-icon");
    auto run = runBuiltProgram("quillabee-draw", "--icon " + (scratch / "icon.png").string());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto png = readStoredPng(scratch / "icon.png");
    // The size and format checks are ASSERTs because the loops below take these dimensions and
    // four bytes a pixel for granted.
    ASSERT_EQ(png.width, kDefaultIconSize);
    ASSERT_EQ(png.height, kDefaultIconSize);
    ASSERT_EQ(png.bitDepth, 8);
    ASSERT_EQ(png.colorType, PNG_COLOR_TYPE_RGB_ALPHA);

    // Black, the brown body, grey eyes and tail, light red inner ears, white whiskers.
    const std::map<std::uint32_t, const char*> mascotColours = {{0x000000, "black"},
                                                                {0xAA5500, "brown"},
                                                                {0xAAAAAA, "grey"},
                                                                {0xFF5555, "light red"},
                                                                {0xFFFFFF, "white"}};
    std::map<std::uint32_t, int> counts;
    // The bounds start inside out, so the first opaque pixel sets all four of them.
    int left = png.width, right = -1, top = png.height, bottom = -1;
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            const std::uint8_t* pixel = png.pixels.data() + (y * png.width + x) * 4;
            if (pixel[3] == 0) {
                continue;
            }
            // Alpha is either 0 or 255: the scaling must not leave half-transparent edges.
            ASSERT_EQ(pixel[3], 255) << x << "," << y;
            // Packed as 0xRRGGBB to match the keys of mascotColours.
            std::uint32_t rgb = std::uint32_t{pixel[0]} << 16 | std::uint32_t{pixel[1]} << 8 | pixel[2];
            // A blend of two neighbouring colours would show up here as a colour outside the five.
            ASSERT_TRUE(mascotColours.contains(rgb))
                << std::hex << rgb << " at " << std::dec << x << "," << y;
            ++counts[rgb];
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // The mascot is wider than tall in square pixels, 235 against 206.4, so its width fills the
    // icon from the first column to the last.
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 127);
    // 128 x 206.4 / 235 = 112.4 rows, centred.
    EXPECT_NEAR(bottom - top + 1, 112, 1);
    // The rows left free above and below, about eight each, may differ by one when their total is
    // odd.
    EXPECT_NEAR(top, 127 - bottom, 1);
    // Compares the counts, not the colours: the commonest colour must be the brown of the body.
    auto most = std::max_element(counts.begin(), counts.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(most->first, 0xAA5500u);

    // 16 is the smallest size accepted; the refusal cases below show 15 turned away.
    ASSERT_EQ(runBuiltProgram("quillabee-draw", "--icon " + (scratch / "small.png").string() + " --size 16")
                  .exitCode,
              0);
    EXPECT_EQ(readStoredPng(scratch / "small.png").width, 16);
}

// One call of runDraw: the arguments without the program's name, the exit code, and the first line
// expected on the error stream. The views point at string literals, so they stay valid for the
// whole run.
struct IconArguments {
    const char* name;
    std::vector<std::string_view> arguments;
    int exitCode;
    const char* firstLine;
};

// Shows a failing case as the command line it stands for.
void PrintTo(const IconArguments& c, std::ostream* out) {
    for (std::string_view argument : c.arguments) {
        *out << argument << ' ';
    }
}

class DrawPlayerIconRefuse : public ::testing::TestWithParam<IconArguments> {};

TEST_P(DrawPlayerIconRefuse, SaysWhy) {
    // String streams take the place of the program's output and error streams, so no process is
    // started.
    std::ostringstream out, errors;
    EXPECT_EQ(runDraw(GetParam().arguments, out, errors), GetParam().exitCode);
    std::string said = errors.str();
    // Only the first line is compared, so further lines may follow it. If there is no newline,
    // find gives npos and substr takes the whole text.
    EXPECT_EQ(said.substr(0, said.find('\n')), GetParam().firstLine);
    EXPECT_EQ(out.str(), "");
}

// 15 and 1025 are the nearest values outside the accepted range, and 64px shows that a number with
// anything after it is refused whole. IconWithPng puts --png before --icon, so the clash must be
// noticed in that order too. Only IconUnwritable has valid arguments; it fails on writing and so
// expects exit code 1.
INSTANTIATE_TEST_SUITE_P(
    Arguments, DrawPlayerIconRefuse,
    ::testing::Values(
        IconArguments{"IconWithoutFile", {"--icon"}, 2, "quillabee-draw: --icon needs FILE"},
        IconArguments{
            "IconTwice", {"--icon", "a.png", "--icon", "b.png"}, 2, "quillabee-draw: --icon given twice"},
        IconArguments{"IconWithAList",
                      {"--icon", "a.png", "picture.list"},
                      2,
                      "quillabee-draw: --icon draws the mascot: it takes no display list, --png or --txt"},
        IconArguments{"IconWithPng",
                      {"--png", "b.png", "--icon", "a.png"},
                      2,
                      "quillabee-draw: --icon draws the mascot: it takes no display list, --png or --txt"},
        IconArguments{
            "SizeWithoutNumber", {"--icon", "a.png", "--size"}, 2, "quillabee-draw: --size needs N"},
        IconArguments{"SizeTooSmall",
                      {"--icon", "a.png", "--size", "15"},
                      2,
                      "quillabee-draw: --size needs a whole number of pixels from 16 to 1024, not 15"},
        IconArguments{"SizeTooLarge",
                      {"--icon", "a.png", "--size", "1025"},
                      2,
                      "quillabee-draw: --size needs a whole number of pixels from 16 to 1024, not 1025"},
        IconArguments{"SizeNotANumber",
                      {"--icon", "a.png", "--size", "64px"},
                      2,
                      "quillabee-draw: --size needs a whole number of pixels from 16 to 1024, not 64px"},
        IconArguments{"SizeWithoutIcon",
                      {"picture.list", "--png", "b.png", "--size", "64"},
                      2,
                      "quillabee-draw: --size goes with --icon"},
        IconArguments{"IconUnwritable",
                      {"--icon", "/nonexistent/icon.png"},
                      1,
                      "quillabee-draw: cannot write /nonexistent/icon.png: No such file or directory"}),
    [](const ::testing::TestParamInfo<IconArguments>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillabee::draw
