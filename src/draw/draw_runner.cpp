/*
 * Does one of two jobs: makes an icon of the mascot, or plays a display list on a screen and saves
 * the picture, with a text layer if asked. readArguments checks how the options combine before any
 * file is touched, and gives back either a filled DrawArguments or an exit code. runDraw then
 * branches on the icon field. For a list it plays every line into the Display first, then takes a
 * single Frame from it, so the picture and the text layer show the same state.
 */
#include "draw/draw_runner.h"

#include <fcntl.h>

#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "draw/display_list.h"
#include "draw/icon.h"
#include "draw/silent_host.h"
#include "host/frames/frame_text.h"
#include "host/pictures/frame_png.h"
#include "options/option_reader.h"
#include "platform/atomic_file.h"
#include "platform/bounded_input.h"
#include "platform/same_file.h"
#include "services/display.h"
#include "services/host_link.h"
#include "text/quoted_input.h"

namespace quillabee::draw {

namespace {

// A set icon selects the icon job, and list, png and txt are then left empty. Without it, list and
// png have both been given and iconSize is not used.
struct DrawArguments {
    std::string list;
    std::string png;
    std::optional<std::string> txt;
    std::optional<std::string> icon;
    int iconSize = kDefaultIconSize;
};

constexpr int kSmallestIcon = 16;

// A display list is written by hand or by a tool: far below these. An endless input (a
// device) is refused at them instead of being followed until memory runs out.
constexpr std::size_t kLongestLineBytes = 64 * 1024;
constexpr std::size_t kLongestListBytes = 16 * host::kMegabyte;
// The icon's memory grows with the square of its size: 1024 by 1024 pixels at four bytes each take
// 4 MiB.
constexpr int kLargestIcon = 1024;

// The limits and the default size are written out in this text, so a change to kSmallestIcon,
// kLargestIcon or kDefaultIconSize must be made here as well.
const char* const kUsage = "Usage: quillabee-draw LIST --png FILE [--txt FILE]\n"
                           "       quillabee-draw --icon FILE [--size N]\n"
                           "  Plays the display list LIST (one display call a line) on a screen that starts\n"
                           "  as the game's does, and writes the picture as an indexed PNG, and with --txt\n"
                           "  the text layer, in the form of the headless host's dumps.\n"
                           "  With --icon, draws the mascot as the game shows it after a correct answer,\n"
                           "  with square pixels on a transparent square of N by N pixels (16 to 1024,\n"
                           "  128 when not given), and writes it as an RGBA PNG.\n"
                           "  A FILE of - is standard output.\n";

// The number must fill the whole text: "64px" parses as 64 but stops at the p, so it is refused,
// as are "+64", an empty text, 15 and 1025.
std::optional<int> iconSize(std::string_view text) {
    int size = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || end != text.data() + text.size() || size < kSmallestIcon ||
        size > kLargestIcon) {
        return std::nullopt;
    }
    return size;
}

// Returns the arguments, or an exit code when there is nothing to draw.
std::optional<DrawArguments> readArguments(std::span<const std::string_view> arguments, std::ostream& out,
                                           std::ostream& errors, int& exitCode) {
    DrawArguments read;
    std::optional<std::string> list;
    std::optional<std::string> png;
    std::optional<std::string> size;
    // Returns a bare nullopt, so that a caller can report, set the exit code and leave
    // readArguments in a single return statement.
    auto refuse = [&](const std::string& why) {
        errors << refusalText("quillabee-draw", why, kUsage);
        exitCode = 2;
        return std::nullopt;
    };
    // Makes the handler that stores an option's value in `target`. The handler keeps a reference,
    // so the target must outlive readOptions, and it reads the value unchecked, which is why each
    // option using it is declared with a Required value.
    auto file = [](std::optional<std::string>& target) {
        return [&target](std::optional<std::string_view> given) -> Refusal {
            target = std::string(*given);
            return std::nullopt;
        };
    };
    const OptionSpec table[] = {
        {.name = "--help", .take = [](auto) { return Refusal(); }, .endsReading = true},
        {.name = "--png", .value = OptionValue::Required, .valueName = "FILE", .take = file(png)},
        {.name = "--txt", .value = OptionValue::Required, .valueName = "FILE", .take = file(read.txt)},
        {.name = "--icon", .value = OptionValue::Required, .valueName = "FILE", .take = file(read.icon)},
        {.name = "--size", .value = OptionValue::Required, .valueName = "N", .take = file(size)},
    };
    // Takes the arguments that belong to no option: the first becomes the list, a second is
    // refused.
    OptionReading reading = readOptions(arguments, table, [&list](std::string_view argument) -> Refusal {
        if (list) {
            return "one display list at a time";
        }
        list = std::string(argument);
        return std::nullopt;
    });
    if (reading.refused) {
        return refuse(*reading.refused);
    }
    if (reading.endedBy == "--help") {
        out << kUsage << std::flush;
        exitCode = 0;
        // The flush above comes before this test because a write into a buffer can succeed and
        // fail only once it is sent on.
        if (!out) {
            errors << "quillabee-draw: cannot write to standard output\n";
            exitCode = 1;
        }
        return std::nullopt;
    }
    // The icon job returns from inside this block, so the checks below it concern display lists
    // alone.
    if (read.icon) {
        if (list || png || read.txt) {
            return refuse("--icon draws the mascot: it takes no display list, --png or --txt");
        }
        if (size) {
            std::optional<int> pixels = iconSize(*size);
            if (!pixels) {
                return refuse("--size needs a whole number of pixels from " + std::to_string(kSmallestIcon) +
                              " to " + std::to_string(kLargestIcon) + ", not " + quotedInput(*size));
            }
            read.iconSize = *pixels;
        }
        return read;
    }
    if (size) {
        return refuse("--size goes with --icon");
    }
    if (!list) {
        return refuse("no display list given");
    }
    if (!png) {
        return refuse("--png FILE is needed");
    }
    // An absent --txt compares unequal to "-", so this holds only when both options were given as
    // standard output.
    if (*png == "-" && read.txt == "-") {
        return refuse("--png and --txt cannot both be standard output");
    }
    // The list is entered as read and the outputs as written, so that an output naming the list's
    // own file can be refused before the list is opened.
    std::vector<host::FileUse> uses{
        {.option = "the display list", .path = *list},
        {.option = "--png", .path = *png, .writes = true, .standardOutputOffered = true}};
    if (read.txt) {
        uses.push_back({.option = "--txt", .path = *read.txt, .writes = true, .standardOutputOffered = true});
    }
    if (std::optional<std::string> clash = host::outputOverInput(uses)) {
        return refuse(*clash);
    }
    read.list = *list;
    read.png = *png;
    return read;
}

// Only a FileError becomes exit code 1 here; other exceptions pass on to the caller.
int writeIcon(const DrawArguments& read, std::ostream& errors) {
    try {
        writeRgbaPng(*read.icon, squareIcon(mascotPicture(), kMode320PixelAspect, read.iconSize));
    } catch (const host::FileError& error) {
        errors << "quillabee-draw: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int runDraw(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& errors) {
    int exitCode = 0;
    std::optional<DrawArguments> read = readArguments(arguments, out, errors, exitCode);
    if (!read) {
        return exitCode;
    }
    if (read->icon) {
        return writeIcon(*read, errors);
    }

    // Each of these is built on the one before, so the order matters, and they are destroyed in
    // reverse.
    SilentHost host;
    HostLink link(host);
    Display display(link);
    Canvas canvas{display, {}};
    const std::string listName = quotedName(read->list);
    try {
        // Opening reports failure in two ways: a negative descriptor, handled just below, or an
        // InputError, caught further down. Both end in 2.
        const host::FileDescriptor listFile = host::openInputFile(read->list, "the display list " + listName);
        if (listFile.get() < 0) {
            errors << "quillabee-draw: cannot read " << listName << '\n';
            return 2;
        }
        host::DescriptorSource source(listFile.get(), "the display list " + listName);
        host::LineReader lines(source, "the display list " + listName, kLongestLineBytes, kLongestListBytes);
        playDisplayList(lines, canvas);
    } catch (const DisplayListError& error) {
        errors << listName << ':' << error.line() << ": " << error.what() << '\n';
        return 2;
    } catch (const host::InputError& error) {
        errors << "quillabee-draw: " << error.what() << '\n';
        return 2;
    }

    // Reached only after the whole list has played: a faulty line has returned above, before an
    // output was opened.
    display.present();
    Frame frame = display.frame();
    try {
        // Both are written whole before either takes its name, so that a text layer that
        // cannot be written leaves no picture either.
        std::optional<host::AtomicFile> text;
        if (read->txt) {
            text.emplace(*read->txt, host::StandardOutput::Offered);
            text->write(host::dumpText(frame, "exit", SilentHost::kStartOfDaySeconds));
        }
        host::AtomicFile picture(read->png, host::StandardOutput::Offered);
        host::writePng(picture, frame);
        if (text) {
            // Finishing the text before the picture is committed brings out its remaining write
            // errors while neither file has its name yet. After that, the text's own commit is the
            // one step that can fail with the picture already in place.
            text->finish();
        }
        picture.commit();
        if (text) {
            try {
                text->commit();
            } catch (const host::FileError&) {
                // The picture has its name by now, so it is taken away again; what went to
                // standard output cannot be.
                if (!picture.toStandardOutput()) {
                    // The overload with an error code does not throw on a failed removal, so the
                    // text's FileError stays the one that is reported.
                    std::error_code ignored;
                    std::filesystem::remove(picture.target(), ignored);
                }
                throw;
            }
        }
    } catch (const host::FileError& error) {
        errors << "quillabee-draw: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace quillabee::draw
