#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/headless/headless_settings.h"

namespace quillabee::host {

// The extension of a word list file, which the desktop knows as Quillabee's: such a file named
// alone on the command line is played as with --words.
inline constexpr std::string_view kWordListExtension = ".quillabee";

// What either host plays with: spoken words and a word list kept in a file.
struct GameSettings {
    bool speak = false;
    std::string speakLanguage;    // empty: the language of the environment
    std::optional<int> speakRate; // --speak-rate, in percent of the usual speed
    int speakRatePercent = 100;
    std::optional<std::string> wordsFile;
    std::optional<std::string> saveWordsFile;
    std::optional<std::string> resultsFile; // every finished test is added to it
    bool lookCoverWrite = false;            // a missed word compared and written again
    bool capitalsFree = false;              // answers judged without regard to capitals
    // The date of the run, YYYY-MM-DD: headless the one --date gives, else kFixedDate; on the
    // desktop empty here, and today's on the system clock once the program sets it.
    std::string today;
};

// The date of a headless run without --date, so that its results are the same every run.
inline constexpr const char* kFixedDate = "2000-01-01";

struct CommandLine {
    enum class Action { Desktop, Headless, Help, Version, ListVoices, Refuse };

    Action action = Action::Desktop;
    bool window = false;
    HeadlessSettings headless;
    GameSettings game;
    std::string error; // why the arguments were refused
};

inline constexpr int kUsageExitCode = 2;

// Reads the arguments after the program's name.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

// The options of both hosts, as --help shows them.
std::string usageText();

} // namespace quillabee::host
