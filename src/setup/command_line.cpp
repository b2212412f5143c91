#include "setup/command_line.h"

#include <charconv>
#include <cmath>

#include "results/calendar.h"
#include "speech/espeak_voice.h"
#include "text/quoted_input.h"

namespace quillabee::host {

namespace {

bool isOption(std::string_view argument) {
    return argument.starts_with("--");
}

std::optional<double> parseTimeOfDay(std::string_view text) {
    double seconds = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds < 0 ||
        seconds >= 86400) {
        return std::nullopt;
    }
    return seconds;
}

std::optional<int> parseRatePercent(std::string_view text) {
    return ratePercentOf(text);
}

CommandLine refuse(std::string why) {
    CommandLine refused;
    refused.action = CommandLine::Action::Refuse;
    refused.error = std::move(why);
    return refused;
}

} // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
    CommandLine line;
    bool headless = false;
    bool headlessOptionSeen = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        std::optional<std::string_view> inlineValue;
        if (std::size_t equals = argument.find('='); isOption(argument) && equals != std::string_view::npos) {
            inlineValue = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
        }
        auto flag = [&]() -> bool { return !inlineValue; };
        auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue) {
                return inlineValue->empty() ? std::nullopt : inlineValue;
            }
            if (i + 1 < arguments.size() && !isOption(arguments[i + 1])) {
                return arguments[++i];
            }
            return std::nullopt;
        };

        if (argument == "--help") {
            line.action = CommandLine::Action::Help;
            return line;
        } else if (argument == "--version" && flag()) {
            line.action = CommandLine::Action::Version;
            return line;
        } else if (argument == "--list-voices" && flag()) {
            line.action = CommandLine::Action::ListVoices;
            return line;
        } else if (argument == "--window" && flag()) {
            line.window = true;
        } else if (argument == "--headless" && flag()) {
            headless = true;
        } else if (argument == "--speak") {
            if (inlineValue && inlineValue->empty()) {
                return refuse("--speak= needs a language, such as --speak=en or --speak=de");
            }
            line.game.speak = true;
            line.game.speakLanguage = std::string(inlineValue.value_or(""));
        } else if (argument == "--speak-rate") {
            std::optional<std::string_view> given = value();
            if (!given) {
                return refuse("--speak-rate needs PERCENT, from 50 to 200");
            }
            if (line.game.speakRate) {
                return refuse("--speak-rate given twice");
            }
            line.game.speakRate = parseRatePercent(*given);
            if (!line.game.speakRate) {
                return refuse(
                    "--speak-rate needs a whole percent from 50 to 200 (100 is the usual speed), not " +
                    quotedInput(*given));
            }
            line.game.speakRatePercent = *line.game.speakRate;
        } else if (argument == "--words" || argument == "--save-words" || argument == "--results") {
            std::optional<std::string>& target = argument == "--words"        ? line.game.wordsFile
                                                 : argument == "--save-words" ? line.game.saveWordsFile
                                                                              : line.game.resultsFile;
            std::optional<std::string_view> given = value();
            if (!given) {
                return refuse(std::string(argument) + " needs FILE");
            }
            if (target) {
                return refuse(std::string(argument) + " given twice");
            }
            target = std::string(*given);
        } else if (argument == "--date") {
            std::optional<std::string_view> given = value();
            if (!given) {
                return refuse("--date needs YYYY-MM-DD");
            }
            if (!results::dayNumber(*given)) {
                return refuse("--date needs a date such as 2026-12-24, not " + quotedInput(*given));
            }
            line.game.today = std::string(*given);
            headlessOptionSeen = true;
        } else if (argument == "--keys" || argument == "--dump" || argument == "--sound-log" ||
                   argument == "--clock") {
            std::string name(argument);
            std::optional<std::string_view> given = value();
            if (!given) {
                return refuse(name + (name == "--clock"  ? " needs SECONDS"
                                      : name == "--dump" ? " needs DIR"
                                                         : " needs FILE"));
            }
            HeadlessSettings& settings = line.headless;
            std::optional<std::string>* target = argument == "--keys"        ? &settings.keysFile
                                                 : argument == "--dump"      ? &settings.dumpDirectory
                                                 : argument == "--sound-log" ? &settings.soundLogFile
                                                                             : nullptr;
            if (target == nullptr) {
                std::optional<double> seconds = parseTimeOfDay(*given);
                if (!seconds) {
                    return refuse("--clock needs seconds after midnight, 0 to below 86400, not " +
                                  quotedInput(*given));
                }
                settings.startOfDaySeconds = *seconds;
            } else {
                if (target->has_value()) {
                    return refuse(name + " given twice");
                }
                *target = std::string(*given);
            }
            headlessOptionSeen = true;
        } else if (isOption(argument)) {
            return refuse("unknown option " + quotedInput(arguments[i]));
        } else if (argument.ends_with(kWordListExtension) && !line.game.wordsFile) {
            // A word list opened from the file manager, which names the file alone.
            line.game.wordsFile = std::string(argument);
        } else {
            return refuse("unexpected argument " + quotedInput(argument));
        }
    }
    if (headlessOptionSeen && !headless) {
        return refuse("--keys, --dump, --sound-log, --clock and --date need --headless");
    }
    if (line.game.speakRate && !line.game.speak) {
        return refuse("--speak-rate needs --speak");
    }
    if (line.game.wordsFile && line.game.saveWordsFile) {
        return refuse("--save-words does not go with --words: the list is already in a file");
    }
    if (headless && line.window) {
        return refuse("--window and --headless do not go together");
    }
    if (headless && line.game.today.empty()) {
        line.game.today = kFixedDate;
    }
    line.action = headless ? CommandLine::Action::Headless : CommandLine::Action::Desktop;
    return line;
}

std::string usageText() {
    return "Usage:\n"
           "  quillabee [--window] [--speak[=LANG] [--speak-rate=PERCENT]]\n"
           "            [--words FILE | --save-words FILE | FILE.quillabee] [--results FILE]\n"
           "      Plays the game full screen at the desktop resolution, or with --window in a window.\n"
           "      Alt+Enter or F11 switches between full screen and a window. A word list named\n"
           "      alone, as the file manager opens one, is played as with --words.\n"
           "\n"
           "  quillabee --headless [--keys FILE] [--dump DIR] [--sound-log FILE] [--clock SECONDS]\n"
           "                       [--date YYYY-MM-DD] [--speak[=LANG] [--speak-rate=PERCENT]]\n"
           "                       [--words FILE | --save-words FILE] [--results FILE]\n"
           "      Plays the game without a window or sound, on a virtual clock, typing the keys of a\n"
           "      key script; all keys are typed ahead at the start. Ends with exit code 3 when the\n"
           "      game waits for a key and the script has none left.\n"
           "      --keys FILE       the key script (standard input without --keys): UTF-8 text, a line\n"
           "                        break is Enter; special keys are {Enter} {Esc} {Backspace} {Tab}\n"
           "                        {Delete} {Insert} {Home} {End} {Left} {Right} {Up} {Down} {F5}\n"
           "                        {CtrlC} {CtrlBreak}, and {{ types {\n"
           "      --dump DIR        writes DIR/0001.txt and DIR/0001.png, 0002 ..., at every point\n"
           "                        where the game waits: the text layer and the picture\n"
           "      --sound-log FILE  writes one line for every note, pause and bell, with its start time\n"
           "      --clock SECONDS   the time of day at the start, in seconds after midnight (43200)\n"
           "      --date YYYY-MM-DD the date of the run, for the results file (2000-01-01); its\n"
           "                        times are the virtual clock's, with the offset +00:00\n"
           "\n"
           "  Both hosts:\n"
           "      --speak[=LANG]    says each word aloud in the tests (F5 at an answer prompt says it\n"
           "                        again), in voice LANG (en-gb, de, pt-BR ...) or the language of\n"
           "                        the environment; quillabee --list-voices lists the voices\n"
           "      --speak-rate=PERCENT  speaks slower or faster, 50 to 200 (100: the usual speed)\n"
           "      --words FILE      takes the ten words from FILE (UTF-8, one word a line, # comments)\n"
           "                        instead of asking for them; \"word | sentence\" says the sentence\n"
           "                        with the word\n"
           "      --save-words FILE writes the ten words to FILE once they are confirmed\n"
           "      --results FILE    adds every finished test (its tenth answer judged) to FILE, a\n"
           "                        CSV file made when missing: one row a word, with the date and\n"
           "                        time, the name, the mode, the answer and whether it was right;\n"
           "                        quillabee-report makes a report of it\n"
           "\n"
           "  quillabee --list-voices\n"
           "      Lists the voices that --speak can be given.\n"
           "\n"
           "  quillabee --help\n"
           "      Shows this text.\n"
           "\n"
           "  quillabee --version\n"
           "      Shows the version.\n";
}

} // namespace quillabee::host
