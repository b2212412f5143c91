/*
 * Turns the program's arguments into one CommandLine, and holds the text that --help shows. Each
 * table entry carries a small function that checks its own value and writes it straight into the
 * result while readOptions goes through the arguments. Rules about combinations wait until the
 * reading is over, since the options they concern may come in either order. A refusal from either
 * stage gives up the half-filled result for a fresh one that carries only the reason.
 */
#include "setup/command_line.h"

#include <charconv>
#include <cmath>

#include "options/option_reader.h"
#include "results/calendar.h"
#include "speech/espeak_voice.h"
#include "text/quoted_input.h"

namespace quillabee::host {

namespace {

// Takes a plain number of seconds, with or without a fraction, and only if the number is the whole
// text: "43200.5" passes, while "12:30" stops at the colon and gives nothing. Empty text gives
// nothing too.
std::optional<double> parseTimeOfDay(std::string_view text) {
    double seconds = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // from_chars also reads "nan" and "inf". NaN is neither below 0 nor at least 86400, so the
    // range tests alone would let it through.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds < 0 ||
        seconds >= 86400) {
        return std::nullopt;
    }
    return seconds;
}

std::optional<int> parseRatePercent(std::string_view text) {
    return ratePercentOf(text);
}

} // namespace

// The functions in the table hold references to the locals here, so they must not be kept beyond
// this call.
CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
    CommandLine line;
    bool headless = false;
    // Set by the options that mean something only in a headless run. Whether --headless was given
    // is known for certain only after the last argument, so the test against it comes after the
    // reading.
    bool headlessOptionSeen = false;
    GameSettings& game = line.game;
    HeadlessSettings& settings = line.headless;
    // Makes the function of an option without a value: it keeps a reference to the field, ignores
    // what it is handed and cannot refuse.
    auto flag = [](bool& target) {
        return [&target](std::optional<std::string_view>) -> Refusal {
            target = true;
            return std::nullopt;
        };
    };
    // Makes the function of an option that names a path. The path is stored as typed and not
    // looked up on disk; headlessOnly says whether the option counts as one that needs --headless.
    auto file = [&headlessOptionSeen](std::optional<std::string>& target, bool headlessOnly) {
        return
            [&target, &headlessOptionSeen, headlessOnly](std::optional<std::string_view> given) -> Refusal {
                // Read without testing for a value, so an option that uses file() must be marked
                // OptionValue::Required.
                target = std::string(*given);
                headlessOptionSeen = headlessOptionSeen || headlessOnly;
                return std::nullopt;
            };
    };
    // An entry's function returns the reason for a refusal, or nothing when it has stored the
    // value. An option that belongs to headless runs must also set headlessOptionSeen, or it would
    // be accepted on the desktop without a word.
    const OptionSpec table[] = {
        {.name = "--help",
         .take =
             [&line](auto) {
                 line.action = CommandLine::Action::Help;
                 return Refusal();
             },
         .endsReading = true},
        {.name = "--version",
         .take =
             [&line](auto) {
                 line.action = CommandLine::Action::Version;
                 return Refusal();
             },
         .endsReading = true},
        {.name = "--list-voices",
         .take =
             [&line](auto) {
                 line.action = CommandLine::Action::ListVoices;
                 return Refusal();
             },
         .endsReading = true},
        {.name = "--window", .take = flag(line.window)},
        {.name = "--headless", .take = flag(headless)},
        {.name = "--look-cover-write", .take = flag(game.lookCoverWrite)},
        {.name = "--capitals-free", .take = flag(game.capitalsFree)},
        {.name = "--speak",
         .value = OptionValue::Optional,
         .take = [&game](std::optional<std::string_view> language) -> Refusal {
             // A bare --speak hands over no value and means the language of the environment, which
             // is stored as an empty string. "--speak=" hands over an empty value, which would
             // look the same once stored, so it is refused here.
             if (language && language->empty()) {
                 return "--speak= needs a language, such as --speak=en or --speak=de";
             }
             game.speak = true;
             game.speakLanguage = std::string(language.value_or(""));
             return std::nullopt;
         }},
        {.name = "--speak-rate",
         .value = OptionValue::Required,
         .valueName = "PERCENT, from 50 to 200",
         .take = [&game](std::optional<std::string_view> given) -> Refusal {
             // The optional records that the option was given at all, for the later check against
             // --speak; speakRatePercent is the figure to play with and stays 100 without the
             // option. So --speak-rate=100 without --speak is refused although it changes nothing.
             game.speakRate = parseRatePercent(*given);
             if (!game.speakRate) {
                 return "--speak-rate needs a whole percent from 50 to 200 (100 is the usual speed), not " +
                        quotedInput(*given);
             }
             game.speakRatePercent = *game.speakRate;
             return std::nullopt;
         }},
        {.name = "--words",
         .value = OptionValue::Required,
         .valueName = "FILE",
         .take = [&game](std::optional<std::string_view> given) -> Refusal {
             if (game.wordsFile) { // named alone before, as the file manager does
                 return "--words given twice";
             }
             game.wordsFile = std::string(*given);
             return std::nullopt;
         }},
        {.name = "--save-words",
         .value = OptionValue::Required,
         .valueName = "FILE",
         .take = file(game.saveWordsFile, false)},
        {.name = "--results",
         .value = OptionValue::Required,
         .valueName = "FILE",
         .take = file(game.resultsFile, false)},
        {.name = "--date",
         .value = OptionValue::Required,
         .valueName = "YYYY-MM-DD",
         .take = [&game, &headlessOptionSeen](std::optional<std::string_view> given) -> Refusal {
             // Must come before the next test, which reads the day number without asking whether
             // there is one.
             if (!results::dayNumber(*given)) {
                 return "--date needs a date such as 2026-12-24, not " + quotedInput(*given);
             }
             // A results file holds years up to 9999: a game on its last day could end after
             // its midnight, in a year no results file can hold.
             if (*results::dayNumber(*given) >= *results::dayNumber("9999-12-31")) {
                 return "--date needs a date up to 9999-12-30, not " + quotedInput(*given);
             }
             game.today = std::string(*given);
             headlessOptionSeen = true;
             return std::nullopt;
         }},
        {.name = "--keys",
         .value = OptionValue::Required,
         .valueName = "FILE",
         .take = file(settings.keysFile, true)},
        {.name = "--dump",
         .value = OptionValue::Required,
         .valueName = "DIR",
         .take = file(settings.dumpDirectory, true)},
        {.name = "--sound-log",
         .value = OptionValue::Required,
         .valueName = "FILE",
         .take = file(settings.soundLogFile, true)},
        {.name = "--clock",
         .value = OptionValue::Required,
         .valueName = "SECONDS",
         .take = [&settings, &headlessOptionSeen](std::optional<std::string_view> given) -> Refusal {
             std::optional<double> seconds = parseTimeOfDay(*given);
             if (!seconds) {
                 return "--clock needs seconds after midnight, 0 to below 86400, not " + quotedInput(*given);
             }
             // Seconds since midnight, not a clock reading: 43200 starts the run at noon.
             settings.startOfDaySeconds = *seconds;
             headlessOptionSeen = true;
             return std::nullopt;
         }},
    };
    // Receives the arguments that are not options. Only a name with the word list extension, in
    // exactly that case, is taken.
    auto wordListNamedAlone = [&game](std::string_view argument) -> Refusal {
        // Once a word list is set, by --words or by a file named alone, another one goes to the
        // refusal below instead of replacing it: with "a.quillabee b.quillabee" the reading stops
        // at the second. The test in --words covers the opposite order.
        if (argument.ends_with(kWordListExtension) && !game.wordsFile) {
            // A word list opened from the file manager, which names the file alone.
            game.wordsFile = std::string(argument);
            return std::nullopt;
        }
        return "unexpected argument " + quotedInput(argument);
    };
    // The table's functions run inside this call; the line and the two local flags can be relied
    // on only after it.
    OptionReading reading = readOptions(arguments, table, wordListNamedAlone);
    // Starts from a new CommandLine, so no settings read before the refusal reach the caller.
    auto refuse = [](std::string why) {
        CommandLine refused;
        refused.action = CommandLine::Action::Refuse;
        refused.error = std::move(why);
        return refused;
    };
    if (reading.refused) {
        return refuse(*reading.refused);
    }
    // --help, --version and --list-voices have set their action already and are answered without
    // the combination checks: "--keys FILE --help" shows the help and does not complain of the
    // missing --headless.
    if (!reading.endedBy.empty()) {
        return line;
    }
    if (headlessOptionSeen && !headless) {
        return refuse("--keys, --dump, --sound-log, --clock and --date need --headless");
    }
    // Tests speakRate and not speakRatePercent, whose default of 100 cannot tell whether the
    // option was given.
    if (game.speakRate && !game.speak) {
        return refuse("--speak-rate needs --speak");
    }
    if (game.wordsFile && game.saveWordsFile) {
        return refuse("--save-words does not go with --words: the list is already in a file");
    }
    if (headless && line.window) {
        return refuse("--window and --headless do not go together");
    }
    // Filled in only after the reading, so a --date anywhere among the arguments wins. On the
    // desktop the date stays empty here.
    if (headless && game.today.empty()) {
        game.today = kFixedDate;
    }
    // The two ways of playing are told apart only now, when no check can refuse any more.
    line.action = headless ? CommandLine::Action::Headless : CommandLine::Action::Desktop;
    return line;
}

// Written by hand, not built from the option table: a new option needs its lines here as well.
// Some figures are repeated from the code and must change with it, such as the speaking rates of
// 50 to 200 and the date 2000-01-01, which is kFixedDate.
std::string usageText() {
    return "Usage:\n"
           "  quillabee [--window] [--speak[=LANG] [--speak-rate=PERCENT]]\n"
           "            [--words FILE | --save-words FILE | FILE.quillabee] [--results FILE]\n"
           "            [--look-cover-write] [--capitals-free]\n"
           "      Plays the game full screen at the desktop resolution, or with --window in a window.\n"
           "      Alt+Enter or F11 switches between full screen and a window. A word list named\n"
           "      alone, as the file manager opens one, is played as with --words.\n"
           "\n"
           "  quillabee --headless [--keys FILE] [--dump DIR] [--sound-log FILE] [--clock SECONDS]\n"
           "                       [--date YYYY-MM-DD] [--speak[=LANG] [--speak-rate=PERCENT]]\n"
           "                       [--words FILE | --save-words FILE] [--results FILE]\n"
           "                       [--look-cover-write] [--capitals-free]\n"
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
           "      --look-cover-write  after each missed word shows the word above the answer, the\n"
           "                        differing letters marked (^ wrong, a dot and ^ for a missing\n"
           "                        letter, + extra, <-> a swap), then covers the word until it is\n"
           "                        typed right once (not scored); the review marks the same letters\n"
           "      --capitals-free   judges answers without regard to capitals (Cat for cat is right);\n"
           "                        the results file says which rule judged each row\n"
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
