/*
 * Checks the dump of a frame, a text file and an indexed PNG under one number, at three levels:
 * the text as a string, the picture read back from disk, and the numbered files that a DumpWriter
 * leaves in a folder. The tests share one tiny frame whose pixels, palette and cells are known, so
 * the expected output can be written out in full. Refusals are expected as FileError, with the
 * name of the culprit in the message where the test looks at it.
 */
#include "host/headless/dump_writer.h"
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/png_reader.h"
#include "support/temporary_folder.h"
#include "text/cp437.h"
#include "text/quoted_input.h"
#include "text/utf8.h"

namespace quillabee::host {
namespace {

using testing::ScratchDirectory;

namespace fs = std::filesystem;

// Binary, so that line ends are compared as written. A file that cannot be opened gives an empty
// string, which then fails the starts_with checks.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// A 3x2 picture with a text layer of 40 columns: "Hi" at row 1, an ä (0x84) in the last
// cell of row 2, a blank printed at row 3 and zero bytes everywhere else.
struct SmallFrame {
    std::vector<std::uint8_t> pixels{0, 1, 2, 15, 14, 7};
    std::vector<std::uint8_t> text = [] {
        std::vector<std::uint8_t> cells(25 * 40, 0);
        cells[0] = 'H';
        cells[1] = 'i';
        cells[40 + 39] = 0x84;
        cells[80 + 5] = ' ';
        return cells;
    }();
    // The frame refers to this object's vectors, so the SmallFrame has to live as long as the
    // frame is used.
    Frame frame() const {
        Frame f;
        f.mode = ScreenMode::Mode320;
        f.width = 3;
        f.height = 2;
        f.pixels = pixels;
        for (std::uint32_t i = 0; i < 16; ++i) {
            // The three channels climb by 1, 2 and 3, so that swapped channels or entries show up:
            // entry 1 is 0x110203, entry 15 is 0x1F1E2D.
            f.palette[i] = 0x010203 * i + 0x100000;
        }
        f.columns = 40;
        f.text = text;
        f.cursorRow = 3;
        f.cursorColumn = 7;
        f.foreground = 14;
        return f;
    }
};

TEST(DumpText, HeaderThenTwentyFiveRowsOfExactWidth) {
    SmallFrame small;
    std::string text = dumpText(small.frame(), "waitSeconds(2.9)", 43210.5);
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "# mode=Mode320 row=3 col=7 fg=14 clock=43210.50 hold=waitSeconds(2.9)");
    std::vector<std::string> rows;
    while (std::getline(lines, line)) {
        rows.push_back(line);
    }
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], "Hi" + std::string(38, ' '));
    EXPECT_EQ(rows[1], std::string(39, ' ') + "\xC3\xA4");
    for (const std::string& row : rows) {
        // Width is counted in characters: the row with the ä is 41 bytes long but 40 characters.
        EXPECT_EQ(utf8::decode(row).size(), 40u);
    }
    // getline gives 25 rows whether or not the last one is ended, so the final line end is checked
    // by itself.
    EXPECT_EQ(text.back(), '\n');
}

TEST(DumpText, NamesEveryModeAndWrapsTheClock) {
    SmallFrame small;
    Frame frame = small.frame();
    frame.mode = ScreenMode::Mode640Mono;
    EXPECT_TRUE(dumpText(frame, "exit", 86400.25)
                    .starts_with("# mode=Mode640Mono row=3 col=7 fg=14 clock=0.25 hold=exit\n"));
    frame.mode = ScreenMode::Mode640;
    // To two decimals this clock is 86400.00, which has to wrap to 0.00 as well; wrapping the
    // unrounded value would leave a time of day that does not exist.
    EXPECT_TRUE(dumpText(frame, "readLine", 86399.999)
                    .starts_with("# mode=Mode640 row=3 col=7 fg=14 clock=0.00 hold=readLine\n"));
}

TEST(DumpPng, IndexedEightBitWithTheFramePalette) {
    ScratchDirectory scratch("png");
    const fs::path& directory = scratch.path();
    SmallFrame small;
    writePng(directory / "small.png", small.frame());
    testing::StoredPng png = testing::readStoredPng(directory / "small.png");
    ASSERT_EQ(png.width, 3);
    EXPECT_EQ(png.height, 2);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(png.palette.size(), 16u);
    EXPECT_EQ(png.palette[0], 0x100000u);
    EXPECT_EQ(png.palette[15], 0x100000u + 15 * 0x010203u);
    // The stored bytes are palette indices, not colours, so they equal the frame's pixels one for
    // one.
    EXPECT_EQ(png.pixels, small.pixels);
}

TEST(DumpWriter, NumbersThePairsFromOneAndCreatesTheDirectory) {
    ScratchDirectory scratch("writer");
    const fs::path directory = scratch / "nested";
    DumpWriter writer(directory);
    SmallFrame small;
    writer.write(small.frame(), "waitAnyKey", 43200);
    writer.write(small.frame(), "exit", 43201);
    EXPECT_TRUE(fs::exists(directory / "0001.png"));
    EXPECT_TRUE(fs::exists(directory / "0002.png"));
    // A pair shares one number, so two writes use up 0001 and 0002 and nothing beyond.
    EXPECT_FALSE(fs::exists(directory / "0003.txt"));
    EXPECT_TRUE(readFile(directory / "0001.txt")
                    .starts_with("# mode=Mode320 row=3 col=7 fg=14 clock=43200.00 hold=waitAnyKey\n"));
    EXPECT_TRUE(readFile(directory / "0002.txt")
                    .starts_with("# mode=Mode320 row=3 col=7 fg=14 clock=43201.00 hold=exit\n"));
}

TEST(DumpWriter, RefusesAFolderHoldingDumpsOfAnEarlierRunButTakesOtherFiles) {
    ScratchDirectory scratch("stale");
    const fs::path& directory = scratch.path();
    std::ofstream(directory / "notes.txt") << "x";
    // Five digits do not make a dump's name, so neither this file nor the notes stop the writer.
    // 0035.txt below does, even without a picture beside it.
    std::ofstream(directory / "00350.png") << "x";
    EXPECT_NO_THROW(DumpWriter{directory});
    std::ofstream(directory / "0035.txt") << "x";
    try {
        DumpWriter writer(directory);
        FAIL() << "took a folder holding 0035.txt";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("already holds dumps (0035.txt)"), std::string::npos);
    }
}

// Names run to 9999 and no further, so that they sort in the order written. In memory
// where there is a memory file system: twenty thousand files each flushed to the disk.
TEST(DumpWriter, StopsAtTheLastFourDigitName) {
    const fs::path shared = "/dev/shm";
    ScratchDirectory scratch("many", fs::is_directory(shared) ? shared : fs::temp_directory_path());
    const fs::path directory = scratch / "dumps";
    DumpWriter writer(directory);
    SmallFrame small;
    for (int i = 0; i < DumpWriter::kMostDumps; ++i) {
        writer.write(small.frame(), "readInteger", 43200);
    }
    EXPECT_TRUE(fs::exists(directory / "9999.png"));
    // The writer has to throw before it creates anything: a 10000.txt would sort ahead of
    // 9999.txt.
    EXPECT_THROW(writer.write(small.frame(), "readInteger", 43200), FileError);
    EXPECT_FALSE(fs::exists(directory / "10000.txt"));
}

TEST(DumpWriter, RefusesADirectoryItCannotCreateNamingIt) {
    ScratchDirectory scratch("blocked");
    const fs::path& directory = scratch.path();
    std::ofstream(directory / "file") << "x";
    try {
        // A path below a plain file cannot be created by any user, root included, which a folder
        // without write permission would not guarantee.
        DumpWriter writer(directory / "file" / "dumps");
        FAIL() << "created a directory under a file";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find(quotedName((directory / "file" / "dumps").string())),
                  std::string::npos);
    }
    EXPECT_THROW(writePng(directory / "file" / "x.png", SmallFrame{}.frame()), FileError);
}

} // namespace
} // namespace quillabee::host
