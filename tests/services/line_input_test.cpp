/*
 * Queues scripted keys on a test host, lets the line editor read them, and checks the text or
 * number returned, the echo on the 40-column screen, the cursor, and the holds, bells and speech
 * the host recorded. Keys must be queued before the read, because the test host ends the program
 * when a wait finds none to come. The fixture owns the host and the services built on it, and the
 * parameterised suites inherit it, so a case starts with a fresh screen and an empty queue. Tables
 * cover editing, trimming and number parsing; single tests cover wrapping, scrolling and refusals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/services.h"
#include "support/test_host.h"

namespace quillabee {
namespace {

using testing::TestHost;

// The cast keeps bytes above 0x7F positive: '\xFF' becomes 255 even where char is signed.
Key ch(char c) {
    return Key{static_cast<std::uint8_t>(c), 0};
}
// A character of 0 marks a key that is known by its scan code alone.
Key sc(std::uint8_t scanCode) {
    return Key{0, scanCode};
}
// Backspace and Escape arrive as characters 8 and 27; the cursor and editing keys have no
// character, only a scan code.
const Key kHome = sc(scan::kHome), kEnd = sc(scan::kEnd), kLeft = sc(scan::kLeft), kRight = sc(scan::kRight),
          kIns = sc(scan::kInsert), kDel = sc(scan::kDelete), kUp = sc(scan::kUp), kDown = sc(scan::kDown),
          kBackspace = ch(8), kEsc = ch(27);

// Pads an expected row to the full screen width, since textRow gives trailing blanks too. n must
// not be negative: the cast would turn it into a huge length.
std::string spaces(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// The order of the members matters: services is built from host, and the two references are bound
// into services, so host has to come first.
struct LineFixture : ::testing::Test {
    TestHost host;
    Services services{host};
    Display& display = services.display;
    LineInput& input = services.lineInput;

    void type(const std::vector<Key>& keys) {
        for (const Key& key : keys) {
            host.typeKey(key);
        }
    }
    // Counts only the bells among the recorded sounds; the comparison adds 1 or 0.
    int bells() const {
        int count = 0;
        for (const Sound& record : host.sounds) {
            count += record.kind == Sound::Kind::Bell;
        }
        return count;
    }
};

// The result and the echo are kept apart because they can differ: a tab stays a tab in the result
// but takes one blank cell on the screen.
struct EditCase {
    const char* name;
    std::vector<Key> keys; // Enter follows
    std::string result;
    std::string echo; // row 5 from column 1, after the prompt "P: "
};

class LineEditing : public LineFixture, public ::testing::WithParamInterface<EditCase> {};

TEST_P(LineEditing, KeysEditTheLineAndItsEcho) {
    display.locate(5, 1);
    type(GetParam().keys);
    host.typeText("\n");
    EXPECT_EQ(input.readLine("P: "), GetParam().result);
    // The prompt takes 3 of the 40 columns, which leaves 37 for the echo and its padding.
    // Comparing the whole row also catches characters left behind by a deletion: after "abc" and
    // Backspace, the third cell must be blank again.
    EXPECT_EQ(display.textRow(5),
              "P: " + GetParam().echo + spaces(37 - static_cast<int>(GetParam().echo.size())));
    // Keys that have nothing to do, such as Backspace at the start or Delete at the end, are
    // ignored without a bell.
    EXPECT_EQ(bells(), 0);
}

// Typing overwrites until Insert is pressed, and a second Insert switches back: Home and x turn
// "abc" into "xbc", but with Insert between them into "xabc". In BackspaceInside, two Lefts move
// the cursor from behind c onto b, so Backspace removes the a before it.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditing,
    ::testing::Values(
        EditCase{"Typed", {ch('a'), ch('b'), ch('c')}, "abc", "abc"},
        EditCase{"Backspace", {ch('a'), ch('b'), ch('c'), kBackspace}, "ab", "ab"},
        EditCase{"BackspaceInside", {ch('a'), ch('b'), ch('c'), kLeft, kLeft, kBackspace}, "bc", "bc"},
        EditCase{"BackspaceAtStart", {ch('a'), kHome, kBackspace}, "a", "a"},
        EditCase{"OverwriteAtStart", {ch('a'), ch('b'), ch('c'), kHome, ch('x')}, "xbc", "xbc"},
        EditCase{"Insert", {ch('a'), ch('b'), ch('c'), kHome, kIns, ch('x')}, "xabc", "xabc"},
        EditCase{"InsertToggledOff", {ch('a'), ch('b'), kHome, kIns, kIns, ch('x')}, "xb", "xb"},
        EditCase{"InsertInside", {ch('a'), ch('c'), kLeft, kIns, ch('b')}, "abc", "abc"},
        EditCase{"DeleteUnder", {ch('a'), ch('b'), ch('c'), ch('d'), kHome, kDel}, "bcd", "bcd"},
        EditCase{"DeleteAtEnd", {ch('a'), ch('b'), kDel}, "ab", "ab"},
        EditCase{"EndThenType", {ch('a'), ch('b'), kHome, kEnd, ch('c')}, "abc", "abc"},
        EditCase{"RightStopsAtEnd", {ch('a'), kHome, kRight, kRight, ch('b')}, "ab", "ab"},
        EditCase{"LeftStopsAtStart", {ch('a'), ch('b'), kLeft, kLeft, kLeft, ch('x')}, "xb", "xb"},
        EditCase{"EscapeErases", {ch('a'), ch('b'), ch('c'), kEsc, ch('d')}, "d", "d"},
        EditCase{"ControlKeysIgnored", {ch('a'), ch(1), ch(10), ch(26), ch('b')}, "ab", "ab"},
        EditCase{"UnknownScanCodeIgnored", {ch('a'), sc(59), sc(0), ch('b')}, "ab", "ab"},
        EditCase{"TabShownAsBlank", {ch('a'), ch('\t'), ch('b')}, "a\tb", "a b"},
        EditCase{"HighBytesTyped", {ch('\x81'), ch('\xFF')}, "\x81\xFF", "\x81\xFF"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// Keys refused while a bell still sounds add none: typed at once, Up and Down give one bell.
TEST_F(LineFixture, UpAndDownRingTheBellAndChangeNothing) {
    display.locate(5, 1);
    type({ch('a'), kUp, kDown, ch('b')});
    host.typeText("\n");
    EXPECT_EQ(input.readLine(""), "ab");
    EXPECT_EQ(bells(), 1);
}

TEST_F(LineFixture, F5SaysTheOfferedWordAgainAndLeavesTheLineAsItWas) {
    display.locate(5, 1);
    type({ch('a'), sc(scan::kF5), ch('b')});
    host.typeText("\n");
    EXPECT_EQ(input.readLine("P: "), "ab") << "nothing offered: F5 does nothing";
    EXPECT_TRUE(host.spoken.empty());

    // The first Enter left the cursor at the start of row 6, so this second line is echoed there.
    type({ch('c'), sc(scan::kF5), sc(scan::kF5), ch('d')});
    host.typeText("\n");
    Text answer;
    {
        // The word is on offer only while this object lives. The read must therefore happen inside
        // the block, and the answer is declared outside it to outlast the object.
        RepeatableWord offered(services.speech, "B\x84r");
        EXPECT_TRUE(host.repeatKeyWanted);
        answer = input.readLine("P: ");
    }
    EXPECT_FALSE(host.repeatKeyWanted);
    EXPECT_EQ(answer, "cd");
    EXPECT_EQ(display.textRow(6).substr(0, 6), "P: cd ") << "echoed as typed, nothing printed for F5";
    ASSERT_EQ(host.spoken.size(), 2u);
    EXPECT_EQ(host.spoken[0].text, "B\x84r");
    EXPECT_EQ(host.spoken[1].text, "B\x84r");
}

// The line holds 255 characters, so the last x is refused with a bell. The y is refused as well,
// but the bell is still sounding and no second one is added. Neither refusal moves the cursor:
// after the second Insert, z replaces the first x and 254 of them remain.
TEST_F(LineFixture, TheTwoHundredFiftySixthCharacterRingsTheBell) {
    host.typeText(std::string(256, 'x'));
    type({kHome, kIns, ch('y')}); // no room to insert either
    type({kIns, ch('z')});        // overwriting still works
    host.typeText("\n");
    EXPECT_EQ(input.readLine(""), "z" + std::string(254, 'x'));
    EXPECT_EQ(bells(), 1);
}

// The prompt takes 2 columns, so 38 of the 40 a's fit on row 5. The other two and "bcdef" make 7
// characters on row 6, and Enter moves on to row 7.
TEST_F(LineFixture, EchoWrapsOntoTheNextRowAndEnterGoesBelowIt) {
    display.locate(5, 1);
    host.typeText(std::string(40, 'a') + "bcdef\n");
    EXPECT_EQ(input.readLine("> "), std::string(40, 'a') + "bcdef");
    EXPECT_EQ(display.textRow(5), "> " + std::string(38, 'a'));
    EXPECT_EQ(display.textRow(6), "aabcdef" + spaces(33));
    EXPECT_EQ(display.cursorRow(), 7);
    EXPECT_EQ(display.cursorColumn(), 1);
}

// With no prompt, 41 characters fill row 5 and put one on row 6. Deleting the first pulls that one
// back up, so its old cell has to be blanked, and Enter then counts from row 5, not from row 6.
TEST_F(LineFixture, DeletingAcrossTheWrapBlanksTheFreedCell) {
    display.locate(5, 1);
    type(std::vector<Key>(41, ch('a')));
    type({kHome, kDel});
    host.typeText("\n");
    EXPECT_EQ(input.readLine(""), std::string(40, 'a'));
    EXPECT_EQ(display.textRow(5), std::string(40, 'a'));
    EXPECT_EQ(display.textRow(6), spaces(40));
    EXPECT_EQ(display.cursorRow(), 6); // the line ends on row 5 now
}

TEST_F(LineFixture, LinePastTheLastRowScrollsTheScreen) {
    display.locate(1, 1);
    display.printText("top", PrintEnding::Stay);
    display.locate(24, 1);
    // The a's fill row 24 and move up to row 23 at the first scroll and to row 22 at the second;
    // "bcdef", typed on row 24 in between, ends on row 23. The word "top" leaves the screen with
    // the first scroll.
    host.typeText(std::string(40, 'a') + "bcdef\n");
    EXPECT_EQ(input.readLine(""), std::string(40, 'a') + "bcdef");
    // Two scrolls: one when the row filled, one for Enter on the last row.
    EXPECT_EQ(display.textRow(22), std::string(40, 'a'));
    EXPECT_EQ(display.textRow(23), "bcdef" + spaces(35));
    EXPECT_EQ(display.textRow(24), spaces(40));
    EXPECT_EQ(display.textRow(1).substr(0, 3), "   ");
    EXPECT_EQ(display.cursorRow(), 24);
    EXPECT_EQ(display.cursorColumn(), 1);
}

TEST_F(LineFixture, EchoShowsAtOnceWhateverThePace) {
    display.setPace(DrawingPace::classic());
    host.typeText("hello there\n");
    input.readLine("Name: ");
    ASSERT_EQ(host.holds.size(), 1u);
    // The clock still agrees with the time recorded for the only hold. An echo drawn at the
    // classic pace would have moved it further on.
    EXPECT_DOUBLE_EQ(host.clock.now, host.holds[0].seconds);
}

TEST_F(LineFixture, CtrlCWhileTypingBreaks) {
    // No Enter is needed: character 3 ends the read by an exception, and the "a" typed before it
    // is not returned.
    type({ch('a'), ch(3)});
    EXPECT_THROW(input.readLine("? "), ProgramBreak);
}

// The typed text leaves out the Enter, which the test adds.
struct ResultCase {
    const char* typed;
    const char* result;
};

class LineResult : public LineFixture, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(LineResult, TrimsAndUnquotes) {
    host.typeText(std::string(GetParam().typed) + "\n");
    EXPECT_EQ(input.readLine(""), GetParam().result);
    EXPECT_EQ(host.holds.size(), 1u); // taken at the first try
}

// Blanks and tabs go at the front, but only spaces at the end. A quote as the first character
// after them keeps everything up to the closing quote, or to the end of the line if there is none,
// so commas and inner spaces survive. A quote further on, as in it"s, is an ordinary character.
INSTANTIATE_TEST_SUITE_P(Results, LineResult,
                         ::testing::Values(ResultCase{"", ""}, ResultCase{"   ", ""},
                                           ResultCase{"  hello  ", "hello"}, ResultCase{"\t \thi", "hi"},
                                           ResultCase{"two words ", "two words"},
                                           ResultCase{"tail\t", "tail\t"}, // only spaces go at the end
                                           ResultCase{"\"a,b\"", "a,b"}, ResultCase{"  \" x y \"  ", " x y "},
                                           ResultCase{"\"open, ended ", "open, ended "},
                                           ResultCase{"\"\"", ""}, ResultCase{"it\"s", "it\"s"},
                                           ResultCase{"don't", "don't"}));

// A line is refused for a comma outside quotes or for text after a closing quote.
TEST_F(LineFixture, RefusedLinesAreTypedAgain) {
    for (const char* refused : {"a,b", "\"ab\"c", ",", "x, \"y\""}) {
        // A new host and screen for each line, so that the row numbers and the count of holds
        // start afresh.
        TestHost fresh;
        Services again(fresh);
        again.display.locate(13, 2);
        fresh.typeText(std::string(refused) + "\nok\n");
        EXPECT_EQ(again.lineInput.readLine("Spell: "), "ok") << refused;
        EXPECT_EQ(again.display.textRow(14), "Redo from start" + spaces(25)) << refused;
        EXPECT_EQ(again.display.textRow(15), "Spell: ok" + spaces(31)) << refused;
        ASSERT_EQ(fresh.holds.size(), 2u);
        EXPECT_EQ(fresh.holds[1].what, "readLine");
        // The prompt began in column 2 of row 13, but is repeated from column 1 of row 15, below
        // the message. "Spell: " takes 7 columns, so typing starts in column 8.
        EXPECT_EQ(fresh.holds[1].frame.cursorRow, 15);
        EXPECT_EQ(fresh.holds[1].frame.cursorColumn, 8);
    }
}

// The value counts only when the line is taken. A number out of range is refused with "Overflow"
// on a row of its own ahead of the usual message.
struct IntegerCase {
    const char* typed;
    int value; // when taken
    bool refused;
    bool overflow;
};

class ReadInteger : public LineFixture, public ::testing::WithParamInterface<IntegerCase> {};

// A refused line is followed by "5", which is then taken.
TEST_P(ReadInteger, ReadsOneNumberOrRefuses) {
    const IntegerCase& c = GetParam();
    display.locate(10, 1);
    // When the first line is taken, the 5 simply stays unread in the queue.
    host.typeText(std::string(c.typed) + "\n5\n");
    const int value = input.readInteger("n");
    EXPECT_EQ(value, c.refused ? 5 : c.value);
    // With an overflow, rows 11, 12 and 13 hold "Overflow", "Redo from start" and the new prompt;
    // otherwise the message is on row 11 and the prompt on row 12.
    const int redoRow = c.overflow ? 12 : 11;
    if (c.refused) {
        EXPECT_EQ(display.textRow(11),
                  (c.overflow ? "Overflow" + spaces(32) : "Redo from start" + spaces(25)));
        EXPECT_EQ(display.textRow(redoRow), "Redo from start" + spaces(25));
        EXPECT_EQ(display.textRow(redoRow + 1), "n? 5" + spaces(36));
    } else {
        // Nothing is printed below a number that is taken.
        EXPECT_EQ(display.textRow(11), spaces(40));
    }
}

// Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 0.5 gives 0, while 2.51 gives
// 3. The range is checked after rounding. Spaces inside a number are dropped, D marks an exponent
// as E does, and an empty line is 0, but a sign or a point without digits is refused.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ReadInteger,
    ::testing::Values(IntegerCase{"1 2", 12, false, false}, IntegerCase{"2.5", 2, false, false},
                      IntegerCase{"3.5", 4, false, false}, IntegerCase{"", 0, false, false},
                      IntegerCase{"  ", 0, false, false}, IntegerCase{"-7", -7, false, false},
                      IntegerCase{"1.5", 2, false, false}, IntegerCase{"-2.5", -2, false, false},
                      IntegerCase{"2.51", 3, false, false}, IntegerCase{"0.5", 0, false, false},
                      IntegerCase{"0.05", 0, false, false}, IntegerCase{".5", 0, false, false},
                      IntegerCase{"2.", 2, false, false}, IntegerCase{"+3", 3, false, false},
                      IntegerCase{"32767", 32767, false, false}, IntegerCase{"-32768", -32768, false, false},
                      IntegerCase{"1e2", 100, false, false}, IntegerCase{"1D1", 10, false, false},
                      IntegerCase{"25E-1", 2, false, false}, IntegerCase{"0003", 3, false, false},
                      IntegerCase{"1e-999999999", 0, false, false}, IntegerCase{"32768", 0, true, true},
                      IntegerCase{"-32769", 0, true, true},
                      IntegerCase{"32767.5", 0, true, true}, // rounds to 32768
                      IntegerCase{"1e9", 0, true, true}, IntegerCase{"99999999999999999999", 0, true, true},
                      IntegerCase{"abc", 0, true, false}, IntegerCase{"1a", 0, true, false},
                      IntegerCase{"--1", 0, true, false}, IntegerCase{"+-1", 0, true, false},
                      IntegerCase{"1,2", 0, true, false}, IntegerCase{"\"1\"", 0, true, false},
                      IntegerCase{".", 0, true, false}, IntegerCase{"-", 0, true, false},
                      IntegerCase{"1e", 0, true, false}, IntegerCase{"1.2.3", 0, true, false},
                      IntegerCase{"&H10", 0, true, false}));

// Even an empty prompt prints "? ", here in columns 7 and 8. Typing starts in column 9, and "12"
// leaves the cursor in column 11. Unlike readLine, Enter does not move it to the next row.
TEST_F(LineFixture, ReadIntegerLeavesTheCursorOnItsRow) {
    display.locate(20, 7);
    host.typeText("12\n");
    EXPECT_EQ(input.readInteger(""), 12);
    EXPECT_EQ(display.textRow(20), spaces(6) + "? 12" + spaces(30));
    EXPECT_EQ(display.cursorRow(), 20);
    EXPECT_EQ(display.cursorColumn(), 11);
    ASSERT_EQ(host.holds.size(), 1u);
    EXPECT_EQ(host.holds[0].what, "readInteger");
    EXPECT_EQ(host.holds[0].frame.cursorColumn, 9);
}

TEST_F(LineFixture, ReadIntegerRefusalHoldsAgainBelow) {
    display.locate(20, 7);
    host.typeText("x\n2\n");
    EXPECT_EQ(input.readInteger(""), 2);
    EXPECT_EQ(display.textRow(21), "Redo from start" + spaces(25));
    ASSERT_EQ(host.holds.size(), 2u);
    EXPECT_EQ(host.holds[1].what, "readInteger");
    EXPECT_EQ(host.holds[1].frame.cursorRow, 22);
    // The repeated prompt starts in column 1, not in column 7, so the cursor waits just behind "?
    // ".
    EXPECT_EQ(host.holds[1].frame.cursorColumn, 3);
}

// A number that ends in the last column leaves the cursor past it on the same row, so the
// refusal follows on the very next row with no blank row between.
TEST_F(LineFixture, ReadIntegerEndingInTheLastColumnStaysOnItsRow) {
    display.locate(5, 1);
    // "N? " and the 37 characters typed fill exactly 40 columns. The trailing spaces do not alter
    // the number.
    host.typeText("7" + spaces(36) + "\n");
    EXPECT_EQ(input.readInteger("N"), 7);
    EXPECT_EQ(display.cursorRow(), 5);
    EXPECT_EQ(display.cursorColumn(), 41);

    display.locate(10, 1);
    host.typeText(std::string(37, '1') + "\n5\n");
    EXPECT_EQ(input.readInteger("N"), 5);
    EXPECT_EQ(display.textRow(10), "N? " + std::string(37, '1'));
    EXPECT_EQ(display.textRow(11), "Overflow" + spaces(32));
    EXPECT_EQ(display.textRow(12), "Redo from start" + spaces(25));
    EXPECT_EQ(display.textRow(13), "N? 5" + spaces(36));
}

// Any keys a child may press, in long lines that wrap and scroll, leave the program running
// with sound results and the cursor on the screen.
TEST_F(LineFixture, RandomKeysNeverBreakTheEditor) {
    // The fixed seed makes every run type the same keys, so a failure can be repeated. Unsigned
    // arithmetic wraps by definition, and the upper bits are used because the low bits of such a
    // generator repeat quickly.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int line = 0; line < 40; ++line) {
        // Up to 599 keys, well past the 255 that a line can hold.
        const int length = static_cast<int>(next() % 600);
        for (int i = 0; i < length; ++i) {
            const auto byte = static_cast<std::uint8_t>(next() % 256);
            // About a third of the keys are scan codes, known or not. Among the characters, Ctrl-C
            // is left out because it would end the read with an exception, and Enter because it
            // would end the line early.
            if (next() % 3 == 0) {
                host.typeKey(Key{0, byte});
            } else if (byte != ascii::kCtrlC && byte != ascii::kEnter) {
                host.typeKey(Key{byte, 0});
            }
        }
        host.typeText("\n");
    }
    display.locate(20, 30);
    int lines = 0;
    try {
        // The loop has no end of its own: it runs until the queue is empty and the host throws.
        // The count goes up only after a line was read and checked, and its parity switches
        // between the two kinds of read.
        for (;; ++lines) {
            if (lines % 2 == 0) {
                EXPECT_LE(input.readLine("Word: ").size(), LineInput::kMaxLength);
            } else {
                const int n = input.readInteger("n");
                EXPECT_TRUE(n >= -32768 && n <= 32767);
            }
            ASSERT_TRUE(display.cursorRow() >= 1 && display.cursorRow() <= Display::kScrollRows);
            // One column past the last is allowed, because readInteger may leave the cursor there.
            ASSERT_TRUE(display.cursorColumn() >= 1 && display.cursorColumn() <= display.columns() + 1);
        }
    } catch (const HostExit& exit) {
        EXPECT_EQ(exit.exitCode(), 3); // the keys ran out while a line was asked again
    }
    EXPECT_GT(lines, 0);
}

} // namespace
} // namespace quillabee
