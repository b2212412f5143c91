/*
 * Checks the display-list parser in two ways: by calling parseDisplayList directly, and by running
 * the built quillabee-draw on list files. The direct tests pin the line number and exact message
 * of each fault, and the line numbers kept in the parsed steps. The program tests look at the exit
 * status, standard error and the files written. Each of those works in its own ScratchDirectory
 * and reads its fixtures from kData.
 */
#include "draw/display_list.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>

#include "host/png_reader.h"
#include "host/run_program.h"

namespace quillabee::draw {
namespace {

using quillabee::testing::readStoredPng;
using quillabee::testing::readWholeFile;
using quillabee::testing::runBuiltProgram;
using quillabee::testing::ScratchDirectory;

// Ends in a slash, so a test appends a bare file name such as text.list.
const std::string kData = std::string(QUILLABEE_TEST_DATA) + "/host/";

// The line counts from 1, and the message is compared whole. It holds no line number, because the
// program puts the list's path and line in front of it when it prints.
struct BadList {
    const char* list;
    int line;
    const char* message;
};

class DisplayListRefuse : public ::testing::TestWithParam<BadList> {};

// FAIL() returns from the test instead of throwing, so the catch below cannot swallow it. An
// exception of another type is not caught here and fails the test as well.
TEST_P(DisplayListRefuse, NamesTheLineAndTheFault) {
    try {
        parseDisplayList(GetParam().list);
        FAIL() << "accepted: " << GetParam().list;
    } catch (const DisplayListError& error) {
        EXPECT_EQ(error.line(), GetParam().line);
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

// The list mixes a CR LF ending, leading blanks, a trailing comment, a signed number, a locate
// without its column, and circle options out of order. Only line numbers and one call name are
// checked, not the argument values.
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
    std::vector<int> lines;
    for (const DrawStep& step : steps) {
        lines.push_back(step.line);
    }
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(steps[7].call, "drawCircle");
}

TEST(DrawPlayer, PlaysTheLineAndBoxFixtureToTheHandWorkedPicture) {
    ScratchDirectory scratch("draw-box");
    auto run = runBuiltProgram("quillabee-draw",
                               kData + "line_and_box.list --png " + (scratch / "box.png").string());
    // Fatal, as are the size checks below: without a picture of 320 by 200 the pixel loop would
    // have nothing sound to compare.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto png = readStoredPng(scratch / "box.png");
    ASSERT_EQ(png.width, 320);
    ASSERT_EQ(png.height, 200);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_PALETTE);

    // Every pixel not set below is expected to be 0, so a stray dot fails the test just as a
    // missing one does.
    std::vector<std::uint8_t> expected(320 * 200, 0);
    // Rows are stored one after another: 100,100 lands at 100 * 320 + 100 = 32100. There is no
    // range check, so x must stay below 320 and y below 200.
    auto set = [&](int x, int y, std::uint8_t attribute) {
        expected[static_cast<std::size_t>(y * 320 + x)] = attribute;
    };
    for (int x = 10; x <= 20; ++x) {
        set(x, 10, 4);
    }
    set(100, 100, 3);
    set(101, 101, 3);
    set(102, 101, 3);
    set(103, 102, 3);
    set(104, 102, 3);
    // Both ends are included, which makes the box 11 by 11: 40 border pixels of attribute 1 round
    // 81 of attribute 2.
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
            // The count goes up before it is compared with 10, so every mismatch is counted but
            // only the first ten are printed. A picture that is wrong throughout would otherwise
            // print up to 64000 failures.
            if (png.at(x, y) != expected[static_cast<std::size_t>(y * 320 + x)] && ++wrong <= 10) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(png.at(x, y)) << ", expected "
                              << int(expected[static_cast<std::size_t>(y * 320 + x)]);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // The standard colours, with attribute 1 set to light blue.
    ASSERT_EQ(png.palette.size(), 16u);
    // Entries are 0xRRGGBB: the red at index 4 has its AA in the high byte.
    EXPECT_EQ(png.palette[0], 0x000000u);
    EXPECT_EQ(png.palette[1], 0x5555FFu);
    EXPECT_EQ(png.palette[2], 0x00AA00u);
    EXPECT_EQ(png.palette[4], 0xAA0000u);
    EXPECT_EQ(png.palette[15], 0xFFFFFFu);
}

TEST(DrawPlayer, WritesTheTextLayerInTheDumpForm) {
    ScratchDirectory scratch("draw-text");
    auto run = runBuiltProgram("quillabee-draw", kData + "text.list --png " + (scratch / "t.png").string() +
                                                     " --txt " + (scratch / "t.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(readWholeFile(scratch / "t.txt"), readWholeFile(kData + "text.expected.txt"));
}

TEST(DrawPlayer, ABadLineStopsItWithTheLineNumberAndNoPicture) {
    ScratchDirectory scratch("draw-bad");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // list before the program reads it.
    std::ofstream(scratch / "bad.list") << "clearScreen\n# fine so far\ndrawLine 1 2 3\n";
    std::string list = (scratch / "bad.list").string();
    auto run = runBuiltProgram("quillabee-draw", list + " --png " + (scratch / "bad.png").string());
    EXPECT_EQ(run.exitCode, 2);
    // Standard error must hold this one line and nothing else, with the path spelt as it was on
    // the command line.
    EXPECT_EQ(run.errors, list + ":3: drawLine needs 5 numbers: x1 y1 x2 y2 colour\n");
    EXPECT_FALSE(std::filesystem::exists(scratch / "bad.png"));
}

// Status 2 stands for bad arguments or a list that cannot be read, status 1 for a picture that
// cannot be written.
TEST(DrawPlayer, RefusesMissingArgumentsAndUnreadableLists) {
    ScratchDirectory scratch("draw-args");
    EXPECT_EQ(runBuiltProgram("quillabee-draw", kData + "text.list").exitCode, 2);
    EXPECT_EQ(runBuiltProgram("quillabee-draw", "--png x.png").exitCode, 2);
    auto missing = runBuiltProgram("quillabee-draw", (scratch / "none.list").string() + " --png x.png");
    EXPECT_EQ(missing.exitCode, 2);
    // Only the path is looked for, which leaves the rest of the message free to change.
    EXPECT_NE(missing.errors.find((scratch / "none.list").string()), std::string::npos);
    // The folder "no" is never created, so the list is good and only the writing fails.
    auto unwritable =
        runBuiltProgram("quillabee-draw", kData + "text.list --png " + (scratch / "no" / "x.png").string());
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.errors.find((scratch / "no" / "x.png").string()), std::string::npos);
}

} // namespace
} // namespace quillabee::draw
