#include <cmath>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/program.h"
#include "host/headless/run_headless.h"
#include "host/sdl/desktop_messages.h"
#include "host/sdl/sdl_host.h"
#include "options/option_reader.h"
#include "platform/host_exit.h"
#include "platform/standard_streams.h"
#include "platform/stop_signals.h"
#include "results/calendar.h"
#include "results/results_csv.h"
#include "setup/command_line.h"
#include "setup/file_clashes.h"
#include "setup/game_setup.h"
#include "speech/espeak_voice.h"
#include "speech/speech_worker.h"
#include "storage/wall_clock.h"

namespace {

using namespace quillabee;

int runDesktop(bool window, const std::optional<host::SpeechSetup>& speech, const GameOptions& options,
               host::DesktopMessages& messages) {
    std::unique_ptr<Host> desktop;
    try {
        desktop =
            host::makeSdlHost(host::SdlHostOptions{.fullScreen = !window, .messages = &messages}, speech);
    } catch (const std::exception& error) {
        std::cerr << "quillabee: cannot open a window (no display): " << error.what()
                  << "; use --headless to run without one\n";
        return 1;
    }
    // SDL has made SIGTERM and SIGINT a quit event; SIGHUP is made the same.
    host::forwardStopSignals();
    int exitCode = 0;
    try {
        exitCode = runProgram(*desktop, DrawingPace::classic(), options);
    } catch (const HostExit& exit) { // the window was closed
        exitCode = exit.exitCode();
    }
    int signal = host::stopSignal();
    // What was told while the game ran is shown once its window has closed, unless a signal
    // stopped it: then nobody waits for a box.
    desktop.reset();
    if (signal == 0) {
        messages.showAtEnd();
    }
    return signal != 0 ? host::exitStatusOfSignal(signal) : exitCode;
}

// The help and version texts are the output asked for: failing to write them is an error.
int printed(std::string_view text) {
    std::cout << text << std::flush;
    if (!std::cout) {
        std::cerr << "quillabee: cannot write to standard output\n";
        return 1;
    }
    return 0;
}

// A voice, a word list or a results file that the game cannot use.
bool isSettingRefused(const std::exception& error) {
    return dynamic_cast<const host::VoiceRefused*>(&error) != nullptr ||
           dynamic_cast<const host::WordListFileError*>(&error) != nullptr ||
           dynamic_cast<const results::ResultsFileError*>(&error) != nullptr;
}

// The headless run: its results are stamped with the virtual clock of its host.
int runHeadlessGame(host::CommandLine& line, const host::PreparedGame& game,
                    const std::optional<host::SpeechSetup>& speech) {
    host::catchStopSignals();
    host::addHeadlessSpeech(speech, line.headless, std::cerr);
    const long day = results::dayNumber(line.game.today).value_or(0);
    return host::runHeadless(
        line.headless,
        [&game, day](Host& headless) {
            GameOptions options = game.keepingResults(
                [&headless, day] {
                    const double seconds = headless.startSecondsSinceMidnight() + headless.nowSeconds();
                    return results::timestampOf(day, static_cast<long>(std::floor(seconds)), 0);
                },
                std::cerr);
            return runProgram(headless, DrawingPace::classic(), options);
        },
        std::cin, std::cerr);
}

int run(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (!arguments.empty() && arguments.front() == host::kSpeechHelperOption) {
        return host::runSpeechHelper(std::span(arguments).subspan(1));
    }
    host::CommandLine line = host::parseCommandLine(arguments);
    switch (line.action) {
    case host::CommandLine::Action::Help:
        return printed(host::usageText());
    case host::CommandLine::Action::Version:
        return printed(std::string("quillabee ") + QUILLABEE_VERSION + "\n");
    case host::CommandLine::Action::ListVoices:
        return printed(host::voiceListText(host::installedVoices()));
    case host::CommandLine::Action::Refuse:
        std::cerr << refusalText("quillabee", line.error, host::usageText());
        return host::kUsageExitCode;
    case host::CommandLine::Action::Headless:
    case host::CommandLine::Action::Desktop:
        break;
    }
    // On the desktop the game may have been started from the menu, with no terminal: what goes
    // wrong there is shown in a box as well, at once when it stops the game before it opens,
    // otherwise once the game has ended.
    const bool desktop = line.action == host::CommandLine::Action::Desktop;
    host::DesktopMessages messages(std::cerr);
    std::ostream& errors = desktop ? messages.stream() : std::cerr;
    if (desktop) {
        line.game.today = storage::localDateToday();
    }
    // An option that cannot be used stops the game before it opens.
    auto refused = [desktop](const std::string& why) {
        std::cerr << "quillabee: " << why << '\n';
        if (desktop) {
            host::showDesktopMessage(why + "\n\nThe game did not start.");
        }
        return host::kUsageExitCode;
    };
    if (std::optional<std::string> clash = host::outputOverInput(line)) {
        return refused(*clash);
    }
    std::optional<host::SpeechSetup> speech;
    host::PreparedGame game;
    try {
        speech = host::speechSetupFor(line.game, errors);
        game = host::prepareGame(line.game, errors);
    } catch (const std::runtime_error& error) {
        if (!isSettingRefused(error)) {
            throw;
        }
        return refused(error.what());
    }
    if (!desktop) {
        return game.exitStatusAfter(runHeadlessGame(line, game, speech));
    }
    return game.exitStatusAfter(
        runDesktop(line.window, speech, game.keepingResults(storage::localTimestampNow, errors), messages));
}

} // namespace

int main(int argc, char** argv) {
    host::openClosedStandardStreams();
    try {
        return run(argc, argv);
    } catch (const HostExit& exit) {
        return exit.exitCode();
    } catch (const std::exception& error) {
        std::cerr << "quillabee: " << error.what() << '\n';
        return 1;
    }
}
