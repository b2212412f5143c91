#include "draw/draw_runner.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "draw/display_list.h"
#include "host/headless/dump_writer.h"
#include "services/display.h"
#include "services/host_link.h"

namespace quillabee::draw {

namespace {

constexpr double kStartOfDaySeconds = 43200;

// The player's screen neither shows nor waits: pictures appear only in the files written.
class SilentHost : public Host {
public:
    void present(const Frame&) override {}
    void pumpEvents(KeyQueue&) override {}
    double nowSeconds() override { return 0; }
    double startSecondsSinceMidnight() override { return kStartOfDaySeconds; }
    void idleUntil(double) override {}
    void queueSound(const Sound&) override {}
    void silence() override {}
};

struct DrawArguments {
    std::string list;
    std::string png;
    std::optional<std::string> txt;
};

const char* const kUsage = "Usage: quillabee-draw LIST --png FILE [--txt FILE]\n"
                           "  Plays the display list LIST (one display call a line) on a screen that starts\n"
                           "  as the game's does, and writes the picture as an indexed PNG, and with --txt\n"
                           "  the text layer, in the form of the headless host's dumps.\n";

// Returns the arguments, or an exit code when there is nothing to draw.
std::optional<DrawArguments> readArguments(std::span<const std::string_view> arguments, std::ostream& out,
                                           std::ostream& errors, int& exitCode) {
    DrawArguments read;
    std::optional<std::string> list;
    std::optional<std::string> png;
    auto refuse = [&](const std::string& why) {
        errors << "quillabee-draw: " << why << "\n" << kUsage;
        exitCode = 2;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument == "--help") {
            out << kUsage;
            exitCode = 0;
            return std::nullopt;
        }
        if (argument == "--png" || argument == "--txt") {
            if (i + 1 >= arguments.size()) {
                return refuse(std::string(argument) + " needs FILE");
            }
            std::optional<std::string>& target = argument == "--png" ? png : read.txt;
            if (target) {
                return refuse(std::string(argument) + " given twice");
            }
            target = std::string(arguments[++i]);
        } else if (argument.starts_with("--")) {
            return refuse("unknown option " + std::string(argument));
        } else if (list) {
            return refuse("one display list at a time");
        } else {
            list = std::string(argument);
        }
    }
    if (!list) {
        return refuse("no display list given");
    }
    if (!png) {
        return refuse("--png FILE is needed");
    }
    read.list = *list;
    read.png = *png;
    return read;
}

} // namespace

int runDraw(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& errors) {
    int exitCode = 0;
    std::optional<DrawArguments> read = readArguments(arguments, out, errors, exitCode);
    if (!read) {
        return exitCode;
    }

    std::ifstream listFile(read->list, std::ios::binary);
    std::error_code ignored;
    if (!listFile || std::filesystem::is_directory(read->list, ignored)) {
        errors << "quillabee-draw: cannot read " << read->list << '\n';
        return 2;
    }
    std::ostringstream content;
    content << listFile.rdbuf();

    SilentHost host;
    HostLink link(host);
    Display display(link);
    Canvas canvas{display, {}};
    try {
        playDisplayList(parseDisplayList(content.str()), canvas);
    } catch (const DisplayListError& error) {
        errors << read->list << ':' << error.line() << ": " << error.what() << '\n';
        return 2;
    }

    display.present();
    Frame frame = display.frame();
    try {
        host::writePng(read->png, frame);
        if (read->txt) {
            host::writeTextFile(*read->txt, host::dumpText(frame, "exit", kStartOfDaySeconds));
        }
    } catch (const host::FileError& error) {
        errors << "quillabee-draw: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace quillabee::draw
