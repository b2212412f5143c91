/*
 * Checks the state that Display keeps: mode, palette, text, cursor, presented frames and the
 * pacing of drawing. The tests act on the display of a Screen and read the result from the display
 * itself or from what its TestHost recorded, such as clock time, frames and holds. Pixels store
 * attributes and the palette turns them into colours, so the two are checked separately. Once a
 * pace is set, drawing calls run up a debt in seconds; when it reaches a frame, or at a hold, the
 * host's clock moves on by that debt.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "services/display.h"
#include "support/test_host.h"

namespace quillabee::testing {
namespace {

// The order of the members matters: link is built from host and display from link, and members are
// built in the order of their declaration and destroyed in reverse.
struct Screen {
    TestHost host;
    HostLink link{host};
    Display display{link};
};

bool allPixelsAre(const Display& display, std::uint8_t attribute) {
    for (int y = 0; y < display.height(); ++y) {
        for (int x = 0; x < display.width(); ++x) {
            if (display.pixel(x, y) != attribute) {
                return false;
            }
        }
    }
    return true;
}

// Comparing with a full row of spaces checks the length as well, so a row shorter than columns()
// does not count as blank. Text rows count from 1, pixels from 0.
bool textIsBlank(const Display& display) {
    for (int r = 1; r <= Display::kRows; ++r) {
        if (display.textRow(r) != std::string(static_cast<std::size_t>(display.columns()), ' ')) {
            return false;
        }
    }
    return true;
}

TEST(DisplayStart, IsMode320BlankWithWhiteTextAtTheTop) {
    Screen s;
    EXPECT_EQ(s.display.mode(), ScreenMode::Mode320);
    EXPECT_EQ(s.display.width(), 320);
    EXPECT_EQ(s.display.height(), 200);
    EXPECT_EQ(s.display.columns(), 40);
    EXPECT_EQ(s.display.foreground(), 15);
    EXPECT_EQ(s.display.cursorRow(), 1);
    EXPECT_EQ(s.display.cursorColumn(), 1);
    EXPECT_TRUE(allPixelsAre(s.display, 0));
    EXPECT_TRUE(textIsBlank(s.display));
    // In Mode320 each attribute starts as the colour of the same number; Mode640 differs, for
    // example at attribute 6.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(s.display.paletteEntry(i), i);
    }
}

TEST(ModeGeometry, GivesEachModesSizes) {
    const ModeGeometry m320 = geometryOf(ScreenMode::Mode320);
    const ModeGeometry m640 = geometryOf(ScreenMode::Mode640);
    const ModeGeometry mono = geometryOf(ScreenMode::Mode640Mono);
    // The extra parentheses stop the macro from splitting its arguments at the commas inside the
    // braces. The last number is the circle scale in 256ths, so 213 shortens vertical offsets to
    // about 0.83.
    EXPECT_EQ((std::array{m320.width, m320.height, m320.columns, m320.cellHeight, m320.aspectF}),
              (std::array{320, 200, 40, 8, 213}));
    EXPECT_EQ((std::array{m640.width, m640.height, m640.columns, m640.cellHeight, m640.aspectF}),
              (std::array{640, 350, 80, 14, 187}));
    EXPECT_EQ((std::array{mono.width, mono.height, mono.columns, mono.cellHeight, mono.aspectF}),
              (std::array{640, 200, 80, 8, 107}));
    EXPECT_EQ(m320.highestAttribute, 15);
    EXPECT_EQ(m640.highestAttribute, 15);
    EXPECT_EQ(mono.highestAttribute, 1);
}

// Puts something into every piece of state a mode change would reset.
void dirty(Display& display) {
    display.setPalette(2, 4);
    // The second argument recolours attribute 0, so palette entry 0 becomes 1.
    display.setTextColor(9, 1);
    display.locate(5, 7);
    // Stay leaves the cursor behind the text, in column 7 + 2 = 9.
    display.printText("HI", PrintEnding::Stay);
}

TEST(SetScreenMode, SelectingTheCurrentModeChangesNothing) {
    Screen s;
    dirty(s.display);
    // Shows what dirty changed, so a further present can only come from the mode call below.
    s.display.present();
    const int presents = s.host.presentCount;
    // Text positions count from 1 and cells are 8 x 8, so row 5, column 7 starts at pixel (48, 32)
    // and this samples (49, 33).
    const std::uint8_t inkOfH = s.display.pixel(6 * 8 + 1, 4 * 8 + 1); // H has ink at its left edge

    s.display.setScreenMode(ScreenMode::Mode320);
    s.display.present();

    EXPECT_EQ(s.host.presentCount, presents);
    EXPECT_EQ(s.display.paletteEntry(2), 4);
    EXPECT_EQ(s.display.paletteEntry(0), 1);
    EXPECT_EQ(s.display.foreground(), 9);
    EXPECT_EQ(s.display.cursorRow(), 5);
    EXPECT_EQ(s.display.cursorColumn(), 9);
    EXPECT_EQ(s.display.textRow(5).substr(6, 2), "HI");
    // Proves that the sampled pixel was lit beforehand; otherwise the next check could not tell a
    // kept picture from a lost one.
    EXPECT_EQ(inkOfH, 9);
    EXPECT_EQ(s.display.pixel(6 * 8 + 1, 4 * 8 + 1), 9);
}

TEST(SetScreenMode, AChangeClearsAndRestoresTheDefaults) {
    Screen s;
    dirty(s.display);
    s.display.setScreenMode(ScreenMode::Mode640);
    EXPECT_EQ(s.display.width(), 640);
    EXPECT_EQ(s.display.height(), 350);
    EXPECT_EQ(s.display.columns(), 80);
    EXPECT_EQ(s.display.foreground(), 15);
    EXPECT_EQ(s.display.cursorRow(), 1);
    EXPECT_EQ(s.display.cursorColumn(), 1);
    EXPECT_TRUE(allPixelsAre(s.display, 0));
    EXPECT_TRUE(textIsBlank(s.display));
    EXPECT_EQ(s.display.textRow(1).size(), 80U);
    // 20 is 0b010100, which mixes red 0xAA with green 0x55 into the default brown, 0xAA5500.
    EXPECT_EQ(s.display.paletteEntry(6), 20);
    EXPECT_EQ(s.display.paletteEntry(0), 0);

    // The state is back at its defaults, so it has to be changed again before the next mode change
    // can show a reset.
    dirty(s.display);
    s.display.setScreenMode(ScreenMode::Mode640Mono);
    EXPECT_EQ(s.display.height(), 200);
    // Attribute 1 is the highest in this mode, so it takes the place of 15 as the default text
    // colour.
    EXPECT_EQ(s.display.foreground(), 1);
    EXPECT_TRUE(allPixelsAre(s.display, 0));
    EXPECT_TRUE(textIsBlank(s.display));

    s.display.setScreenMode(ScreenMode::Mode320);
    EXPECT_EQ(s.display.foreground(), 15);
    EXPECT_EQ(s.display.paletteEntry(2), 2);
}

struct ColourCase {
    const char* name;
    ScreenMode mode;
    int attribute;
    int colour; // -1 keeps the default palette entry
    std::uint32_t rgb;
};

class PaletteColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(PaletteColour, ShowsTheAttributeInItsColour) {
    const ColourCase& c = GetParam();
    Screen s;
    s.display.setScreenMode(c.mode);
    if (c.colour >= 0) {
        s.display.setPalette(c.attribute, c.colour);
    }
    EXPECT_EQ(s.display.rgbOf(c.attribute), c.rgb);
    // The frame carries finished RGB values, which must agree with what rgbOf reports.
    EXPECT_EQ(s.display.frame().palette[static_cast<std::size_t>(c.attribute)], c.rgb);
}

// A Mode640 colour has two bits each for red, green and blue: the lower three bits add 0xAA and
// the upper three add 0x55, in the order red, green, blue. So 0b011100 is red 0xAA, green 0x55 and
// blue 0x55, and 0b100100 sets both red bits for 0xFF. Mode320 numbers its colours 0 to 15
// instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaletteColour,
    ::testing::Values(ColourCase{"M320Black", ScreenMode::Mode320, 0, -1, 0x000000},
                      ColourCase{"M320Brown", ScreenMode::Mode320, 6, -1, 0xAA5500},
                      ColourCase{"M320LightGrey", ScreenMode::Mode320, 7, -1, 0xAAAAAA},
                      ColourCase{"M320DarkGrey", ScreenMode::Mode320, 8, -1, 0x555555},
                      ColourCase{"M320LightBlue", ScreenMode::Mode320, 9, -1, 0x5555FF},
                      ColourCase{"M320Yellow", ScreenMode::Mode320, 14, -1, 0xFFFF55},
                      ColourCase{"M320White", ScreenMode::Mode320, 15, -1, 0xFFFFFF},
                      ColourCase{"M320TwoAsRed", ScreenMode::Mode320, 2, 4, 0xAA0000},
                      ColourCase{"M320TwoAsBrown", ScreenMode::Mode320, 2, 6, 0xAA5500},
                      ColourCase{"M320FifteenAsMagenta", ScreenMode::Mode320, 15, 5, 0xAA00AA},
                      ColourCase{"M640DefaultBlue", ScreenMode::Mode640, 1, -1, 0x0000AA},
                      ColourCase{"M640DefaultBrown", ScreenMode::Mode640, 6, -1, 0xAA5500},
                      ColourCase{"M640DefaultLightGrey", ScreenMode::Mode640, 7, -1, 0xAAAAAA},
                      ColourCase{"M640DefaultDarkGrey", ScreenMode::Mode640, 8, -1, 0x555555},
                      ColourCase{"M640DefaultLightBlue", ScreenMode::Mode640, 9, -1, 0x5555FF},
                      ColourCase{"M640DefaultYellow", ScreenMode::Mode640, 14, -1, 0xFFFF55},
                      ColourCase{"M640DefaultWhite", ScreenMode::Mode640, 15, -1, 0xFFFFFF},
                      ColourCase{"M640BrightRed", ScreenMode::Mode640, 2, 0b100100, 0xFF0000},
                      ColourCase{"M640BrightGreen", ScreenMode::Mode640, 2, 0b010010, 0x00FF00},
                      ColourCase{"M640DimBlue", ScreenMode::Mode640, 2, 0b001000, 0x000055},
                      ColourCase{"M640Mixed", ScreenMode::Mode640, 3, 0b011100, 0xAA5555},
                      ColourCase{"MonoBlack", ScreenMode::Mode640Mono, 0, -1, 0x000000},
                      ColourCase{"MonoWhite", ScreenMode::Mode640Mono, 1, -1, 0xFFFFFF}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST(SetPalette, RecoloursPixelsAlreadyDrawn) {
    Screen s;
    s.display.plotPoint(10, 10, 2);
    s.display.setPalette(2, 12);
    // The pixel still holds attribute 2; only the colour looked up for it has changed.
    EXPECT_EQ(s.display.pixel(10, 10), 2);
    EXPECT_EQ(s.display.frame().palette[2], 0xFF5555U);
}

TEST(SetPalette, IgnoresArgumentsOutOfRange) {
    Screen s;
    // The first two calls have a bad attribute and the next two a bad colour. A bad value is
    // dropped, not clamped or wrapped, so no entry moves.
    s.display.setPalette(16, 1);
    s.display.setPalette(-1, 1);
    s.display.setPalette(2, 16);
    s.display.setPalette(2, -3);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(s.display.paletteEntry(i), i);
    }
    s.display.setScreenMode(ScreenMode::Mode640);
    // Colours run up to 63 in this mode, so 64 is the first one to be ignored and entry 3 keeps
    // its default.
    s.display.setPalette(2, 63);
    s.display.setPalette(3, 64);
    EXPECT_EQ(s.display.paletteEntry(2), 63);
    EXPECT_EQ(s.display.paletteEntry(3), 3);
    s.display.setScreenMode(ScreenMode::Mode640Mono);
    // Here both attributes and colours end at 1, so each call has one argument just out of range.
    s.display.setPalette(2, 1);
    s.display.setPalette(1, 2);
    EXPECT_EQ(s.display.rgbOf(1), 0xFFFFFFU);
}

TEST(SetTextColor, SetsTheForegroundAndTheColourOfAttributeZero) {
    Screen s;
    s.display.setTextColor(14, 1);
    EXPECT_EQ(s.display.foreground(), 14);
    EXPECT_EQ(s.display.rgbOf(0), 0x0000AAU);

    // Too large a foreground is limited to the highest attribute; keeping only its low four bits
    // would give 40 & 15 = 8. The background 0 also undoes the blue set above.
    s.display.setTextColor(40, 0);
    EXPECT_EQ(s.display.foreground(), 15);
    EXPECT_EQ(s.display.rgbOf(0), 0x000000U);

    // In Mode640 the background is a 6-bit value.
    s.display.setScreenMode(ScreenMode::Mode640);
    s.display.setTextColor(7, 0b000110);
    EXPECT_EQ(s.display.rgbOf(0), 0xAAAA00U);

    s.display.setScreenMode(ScreenMode::Mode640Mono);
    // The limit is now 1, so 15 becomes 1. Background 1 turns attribute 0 white.
    s.display.setTextColor(15, 1);
    EXPECT_EQ(s.display.foreground(), 1);
    EXPECT_EQ(s.display.rgbOf(0), 0xFFFFFFU);
}

TEST(ClearScreen, BlanksPictureAndTextAndHomesTheCursor) {
    Screen s;
    s.display.setTextColor(14, 0);
    s.display.locate(10, 10);
    s.display.printText("WORD", PrintEnding::Newline);
    // Lights the last pixel of the screen, which would survive a clear that stopped short.
    s.display.plotPoint(319, 199, 5);
    s.display.clearScreen();
    EXPECT_TRUE(allPixelsAre(s.display, 0));
    EXPECT_TRUE(textIsBlank(s.display));
    EXPECT_EQ(s.display.cursorRow(), 1);
    EXPECT_EQ(s.display.cursorColumn(), 1);
    // Clearing keeps the chosen text colour, unlike a change of mode.
    EXPECT_EQ(s.display.foreground(), 14);
}

TEST(Frame, CarriesTheWholeState) {
    Screen s;
    s.display.setScreenMode(ScreenMode::Mode640);
    s.display.setTextColor(11, 0);
    // Column 81 is one past the last of 80, a position the cursor may hold, and the frame must
    // pass it on unchanged.
    s.display.setCursor(25, 81);
    s.display.setCursorVisible(true);
    const Frame frame = s.display.frame();
    EXPECT_EQ(frame.mode, ScreenMode::Mode640);
    EXPECT_EQ(frame.width, 640);
    EXPECT_EQ(frame.height, 350);
    EXPECT_EQ(frame.pixels.size(), 640U * 350U);
    EXPECT_EQ(frame.rows, 25);
    EXPECT_EQ(frame.columns, 80);
    EXPECT_EQ(frame.text.size(), 25U * 80U);
    EXPECT_EQ(frame.cursorRow, 25);
    EXPECT_EQ(frame.cursorColumn, 81);
    EXPECT_EQ(frame.foreground, 11);
    EXPECT_TRUE(frame.showCursor);
    EXPECT_EQ(frame.palette[8], 0x555555U);
}

TEST(SetCursor, ClampsToTheScreenAndOnePastTheLastColumn) {
    Screen s;
    s.display.setCursor(0, 0);
    EXPECT_EQ(s.display.cursorRow(), 1);
    EXPECT_EQ(s.display.cursorColumn(), 1);
    s.display.setCursor(99, 99);
    EXPECT_EQ(s.display.cursorRow(), 25);
    EXPECT_EQ(s.display.cursorColumn(), 41);
}

TEST(Present, ShowsThePictureOnlyWhenSomethingChanged) {
    Screen s;
    // A new display owes its first picture although nothing has been drawn; the second call has
    // nothing new to show.
    s.display.present();
    s.display.present();
    EXPECT_EQ(s.host.presentCount, 1);

    // These calls leave the state as it was, so they must not cause another picture to be shown.
    s.display.setPalette(3, 3); // already so
    s.display.setTextColor(15, 0);
    s.display.plotPoint(-5, -5, 4); // off the screen
    s.display.present();
    EXPECT_EQ(s.host.presentCount, 1);

    s.display.setPalette(3, 4);
    s.display.present();
    EXPECT_EQ(s.host.presentCount, 2);
    s.display.setTextColor(14, 0);
    s.display.present();
    EXPECT_EQ(s.host.presentCount, 3);
    // Moving the cursor counts as a change even though it is still hidden and no pixel differs.
    s.display.locate(3, 3);
    s.display.present();
    EXPECT_EQ(s.host.presentCount, 4);
    s.display.plotPoint(1, 1, 4);
    s.display.present();
    EXPECT_EQ(s.host.presentCount, 5);
    s.display.setCursorVisible(true);
    s.display.present();
    EXPECT_EQ(s.host.presentCount, 6);
    EXPECT_TRUE(s.host.lastFrame.showCursor);
}

// A cell is 8 x 8 pixels in Mode320, so each writeCell charges the call plus 64 pixels.
TEST(Pacing, ChargesEachCallAndItsPixelsAndIdlesOnceAFrameIsOwed) {
    Screen s;
    s.display.setPace(DrawingPace{0.002, 0.0001}); // a cell costs 0.0084 s
    s.display.writeCell(1, 1, 'A');
    EXPECT_DOUBLE_EQ(s.host.clock.now, 0); // 0.0084 owed: less than a frame
    s.display.writeCell(1, 2, 'B');
    // Two cells cost 2 * (0.002 + 64 * 0.0001) = 0.0168 s. The whole debt is slept off, not just
    // the length of one frame.
    EXPECT_NEAR(s.host.clock.now, 0.0168, 1e-9); // a frame owed: the host sleeps it off
    EXPECT_GE(s.host.presentCount, 1);
    // Text cells are stored from index 0, so index 1 is row 1, column 2: the frame shown already
    // contains the B.
    EXPECT_EQ(s.host.lastFrame.text[1], 'B');

    // Time passing elsewhere is not owed drawing: the next charge starts from now.
    s.host.clock.now = 5;
    s.display.writeCell(1, 3, 'C');
    // The third cell leaves 0.0084 s owed from time 5, and this one brings the debt to 0.0168 s.
    // Counting from the last sleep instead would lose the gap.
    s.display.writeCell(1, 4, 'D');
    EXPECT_NEAR(s.host.clock.now, 5.0168, 1e-9);
}

TEST(Pacing, CostsNothingWithoutAPaceOrInsideAnUnpacedScope) {
    Screen s;
    for (int c = 1; c <= 40; ++c) {
        s.display.writeCell(1, c, 'X');
    }
    EXPECT_DOUBLE_EQ(s.host.clock.now, 0);
    s.display.setPace(DrawingPace{0.01, 0.001});
    {
        // At this pace 40 cells would cost 40 * (0.01 + 0.064) = 2.96 s. The braces end the scope
        // before the checks, so leaving it must not charge them afterwards either.
        Display::UnpacedScope unpaced(s.display);
        for (int c = 1; c <= 40; ++c) {
            s.display.writeCell(2, c, 'X');
        }
    }
    EXPECT_DOUBLE_EQ(s.host.clock.now, 0);
    // The scope suspends the charges but leaves the pace itself in force for later drawing.
    EXPECT_DOUBLE_EQ(s.display.pace().secondsPerCall, 0.01);
}

TEST(Pacing, KeysTypedWhileDrawingAreQueuedAndTheBreakKeyStops) {
    Screen s;
    // One call now costs more than a frame, so each writeCell idles at once, and the keys typed at
    // the host are taken in at that moment.
    s.display.setPace(DrawingPace{0.02, 0});
    s.host.typeText("ab");
    s.display.writeCell(1, 1, 'A');
    EXPECT_EQ(s.link.keys().size(), 2U);

    s.host.typeBreak();
    // Empties the queue of the earlier letters, so only the break is left for the next drawing
    // call to meet.
    s.link.keys().pop();
    s.link.keys().pop();
    EXPECT_THROW(s.display.writeCell(1, 2, 'B'), ProgramBreak);
}

TEST(Hold, SettlesTheOwedDrawingThenShowsTheFrame) {
    Screen s;
    s.display.setPace(DrawingPace{0.001, 0});
    // Five calls owe 0.005 s, too little to make the host idle by themselves.
    for (int c = 1; c <= 5; ++c) {
        s.display.writeCell(3, c, 'W');
    }
    EXPECT_DOUBLE_EQ(s.host.clock.now, 0);
    s.display.hold("waitAnyKey");
    ASSERT_EQ(s.host.holds.size(), 1U);
    EXPECT_EQ(s.host.holds[0].what, "waitAnyKey");
    // The debt is paid before the hold is recorded, so the hold carries the later time.
    EXPECT_NEAR(s.host.holds[0].seconds, 0.005, 1e-9);
    EXPECT_EQ(s.host.holds[0].row(3).substr(0, 6), "WWWWW ");
    EXPECT_EQ(s.host.presentCount, 1);

    // Nothing owed and nothing changed: the hold neither waits nor presents again.
    s.display.hold("waitAnyKey");
    EXPECT_NEAR(s.host.holds[1].seconds, 0.005, 1e-9);
    EXPECT_EQ(s.host.presentCount, 1);
}

} // namespace
} // namespace quillabee::testing
