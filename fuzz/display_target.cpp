/*
 * Drives a Display through a run of calls decoded from the input bytes and throws when its state
 * or picture breaks a rule. One ByteReader feeds everything: call takes an opcode byte, and an
 * ArgumentReader over the same reader turns the bytes after it into arguments. The cursor and
 * foreground are checked after each call, the whole frame once at the end. Nothing is caught here,
 * so an exception thrown by a display call reaches the caller as well.
 */
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "fuzz/targets.h"
#include "host/headless/headless_host.h"
#include "services/display.h"

namespace quillabee::fuzz {

namespace {

// Bounds the work one input can ask for, however long it is.
constexpr int kMaxCalls = 64;
constexpr std::size_t kBlockSlots = 4;

// Mostly neighbours on either side of a limit: 199 and 200, 319 and 320, 349 and 350, 639 and 640,
// and -32769 and -32768 at the bottom of the 16-bit range. INT_MIN and INT_MAX are there because
// negating the first or adding to the second overflows an int.
constexpr std::array<int, 16> kSpecialInts = {INT_MIN, INT_MIN + 1, -32769, -32768, -1,  0,   1,   199,
                                              200,     319,         320,    349,    350, 639, 640, INT_MAX};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::array<double, 24> kSpecialReals = {0.0,
                                                  -0.0,
                                                  0.5,
                                                  1.0,
                                                  2.0,
                                                  0.1,
                                                  std::numbers::pi,
                                                  2 * std::numbers::pi,
                                                  6.2832,
                                                  -2 * std::numbers::pi,
                                                  400,
                                                  32767,
                                                  32767.5,
                                                  32768,
                                                  1e9,
                                                  1e300,
                                                  -1e300,
                                                  kInf,
                                                  -kInf,
                                                  std::numeric_limits<double>::quiet_NaN(),
                                                  1e-300,
                                                  std::numeric_limits<double>::denorm_min(),
                                                  255.0 / 256,
                                                  1e-3};

// Numbers biased towards the edges of the screen and of the types, with any value possible.
class ArgumentReader {
public:
    // Holds a reference, not a copy: opcodes and arguments must advance the same position, and the
    // ByteReader must outlive this object.
    explicit ArgumentReader(ByteReader& reader) : reader_(reader) {}

    // A selector byte picks the kind of value: half of its values give a 16-bit number, a quarter
    // a special one, and a quarter any 32-bit pattern. Once the input has run out the selector and
    // the word are both zero, so the result is 0.
    int integer() {
        const std::uint8_t selector = reader_.byte();
        if (selector < 128) {
            return static_cast<std::int16_t>(reader_.word());
        }
        if (selector < 192) {
            // The 64 selectors from 128 to 191 cover the 16 entries four times each; 130 % 16 is
            // 2, which gives -32769.
            return kSpecialInts[selector % kSpecialInts.size()];
        }
        return static_cast<int>(reader_.dword());
    }
    // From -128 to 127, so colours are often negative or beyond the mode's highest attribute.
    int small() { return static_cast<std::int8_t>(reader_.byte()); }
    double real() {
        const std::uint8_t selector = reader_.byte();
        if (selector < 100) {
            // Sixteenths from 0 to 4095.9375, so fractional values near the size of the screen are
            // common.
            return reader_.word() / 16.0;
        }
        if (selector < 140) {
            return -reader_.word() / 16.0;
        }
        if (selector < 200) {
            // The 60 selectors from 140 to 199 reach all 24 entries; 140 % 24 is 20, which gives
            // 1e-300.
            return kSpecialReals[selector % kSpecialReals.size()];
        }
        // Any 64-bit pattern may come out, including infinities, NaNs and denormals, so callees
        // get no promise of a finite number.
        const std::uint64_t bits = reader_.dword() | static_cast<std::uint64_t>(reader_.dword()) << 32;
        return std::bit_cast<double>(bits);
    }

private:
    ByteReader& reader_;
};

// The low three bits of one byte say which options are given; the others keep their defaults. With
// 5, start and aspect are read and end is left alone. Only the options given take bytes from the
// input.
CircleOptions circleOptions(ByteReader& reader, ArgumentReader& args) {
    const std::uint8_t given = reader.byte();
    CircleOptions options;
    if ((given & 1) != 0) {
        options.start = args.real();
    }
    if ((given & 2) != 0) {
        options.end = args.real();
    }
    if ((given & 4) != 0) {
        options.aspect = args.real();
    }
    return options;
}

// Holds after any call, whatever its arguments were. The column may be one past the last, so 81
// passes on an 80-column screen, but the row has no such allowance.
void checkState(const Display& display) {
    expect(display.cursorRow() >= 1 && display.cursorRow() <= Display::kRows, "cursor row off the screen");
    expect(display.cursorColumn() >= 1 && display.cursorColumn() <= display.columns() + 1,
           "cursor column off the screen");
    expect(display.foreground() >= 0 && display.foreground() <= geometryOf(display.mode()).highestAttribute,
           "foreground not an attribute of the mode");
}

// Compares the finished frame with the geometry of its own mode. The sizes come first, then every
// pixel is searched for an attribute the mode does not have.
void checkFrame(const Display& display) {
    const Frame frame = display.frame();
    const ModeGeometry geometry = geometryOf(frame.mode);
    expect(frame.width == geometry.width && frame.height == geometry.height, "frame size not the mode's");
    expect(frame.pixels.size() ==
               static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height),
           "frame pixels do not fill the screen");
    expect(frame.text.size() ==
               static_cast<std::size_t>(frame.rows) * static_cast<std::size_t>(frame.columns),
           "text layer does not fill the screen");
    const auto beyond = std::find_if(frame.pixels.begin(), frame.pixels.end(), [&](std::uint8_t attribute) {
        return attribute > geometry.highestAttribute;
    });
    expect(beyond == frame.pixels.end(), "a pixel attribute beyond the mode's highest");
}

// Runs one display call. An input that ends midway still gives a complete call, because the
// missing arguments read as zero.
void call(Display& display, ByteReader& reader, ArgumentReader& args,
          std::array<Block, kBlockSlots>& blocks) {
    switch (reader.byte() % 20) {
    case 0:
        // The remainder keeps the cast value between 0 and 2; the print ending below is bounded
        // the same way.
        display.setScreenMode(static_cast<ScreenMode>(reader.byte() % 3));
        break;
    case 1:
        display.setPalette(args.integer(), args.integer());
        break;
    case 2:
        display.setTextColor(args.integer(), args.integer());
        break;
    case 3:
        display.clearScreen();
        break;
    case 4:
        display.locate(args.integer());
        break;
    case 5:
        display.locate(args.integer(), args.integer());
        break;
    case 6: {
        const auto ending = static_cast<PrintEnding>(reader.byte() % 3);
        // The length byte is read before the text it measures. It counts in fours, so 200 asks for
        // 800 characters, ten rows of 80, and the longest text is 1020. Less is printed if the
        // input ends first.
        display.printText(reader.bytes(reader.byte() * 4u), ending);
        break;
    }
    case 7:
        display.printNumber(args.integer());
        break;
    case 8:
        display.drawLine(args.integer(), args.integer(), args.integer(), args.integer(), args.small());
        break;
    case 9:
        display.plotPoint(args.integer(), args.integer(), args.small());
        break;
    case 10: {
        const int cx = args.integer();
        const int cy = args.integer();
        const double radius = args.real();
        const int colour = args.small();
        display.drawCircle(cx, cy, radius, colour, circleOptions(reader, args));
        break;
    }
    case 11:
        display.floodFill(args.integer(), args.integer(), args.small(), args.small());
        break;
    case 12: {
        // Grabbing replaces what the slot held. Slots are not cleared by a mode change, so a block
        // may later be put in another mode than it was grabbed in.
        Block& slot = blocks[reader.byte() % kBlockSlots];
        slot = display.grabBlock(args.integer(), args.integer(), args.integer(), args.integer());
        break;
    }
    case 13: {
        // The slot may never have been filled, so putBlock must also cope with a
        // default-constructed Block.
        const Block& slot = blocks[reader.byte() % kBlockSlots];
        const auto action = (reader.byte() & 1) != 0 ? PutAction::Xor : PutAction::Copy;
        display.putBlock(args.integer(), args.integer(), slot, action);
        break;
    }
    case 14:
        display.writeCell(args.integer(), args.integer(), reader.byte());
        break;
    case 15:
        display.scrollUp();
        break;
    case 16:
        display.setCursor(args.integer(), args.integer());
        break;
    case 17:
        display.setCursorVisible((reader.byte() & 1) != 0);
        break;
    case 18:
        display.setPace((reader.byte() & 1) != 0 ? DrawingPace::classic() : DrawingPace::none());
        break;
    // Reached only by opcode 19. A new case needs the divisor of the switch raised too, which
    // changes what existing inputs mean.
    default:
        display.hold("fuzz");
        break;
    }
}

} // namespace

// Each call is an opcode byte and its arguments; blocks grabbed are kept in four slots.
void fuzzDisplay(Bytes data) {
    ByteReader reader(data);
    ArgumentReader args(reader);
    host::HeadlessHost headless(host::HeadlessHost::Options{});
    HostLink link(headless);
    Display display(link);
    // Lives outside the loop so that a block grabbed by one call can be put by a later one.
    std::array<Block, kBlockSlots> blocks;
    for (int calls = 0; calls < kMaxCalls && !reader.empty(); ++calls) {
        call(display, reader, args, blocks);
        checkState(display);
    }
    checkFrame(display);
}

} // namespace quillabee::fuzz
