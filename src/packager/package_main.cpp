/*
 * A command line program that makes a word list and the one-file game page into a package for a
 * platform or a pupil. main calls run, which reads the arguments, checks that the output does not
 * clash with an input, reads both files, checks the list, builds the package in memory and writes
 * it last. A problem found on the way therefore ends the run before FILE is touched. Exit codes
 * are 0 for success, kRefused for bad arguments or input, and 1 for a failed write or another
 * exception.
 */
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <variant>
#include <vector>

#include "game/word_list.h"
#include "package/package.h"
#include "package/scorm_report.h"
#include "platform/atomic_file.h"
#include "platform/bounded_input.h"
#include "platform/same_file.h"
#include "platform/standard_streams.h"
#include "text/quoted_input.h"

namespace {

using namespace quillabee;

constexpr int kRefused = 2;
// The most that readWhole is told to accept for each input.
constexpr std::size_t kMostListBytes = 4 * host::kMegabyte;
constexpr std::size_t kMostPageBytes = 64 * host::kMegabyte;

const char* const kUsage =
    "Usage: quillabee-package --words LIST [--scorm=1.2|--scorm=2004|--kolibri|--pupil]\n"
    "                         [--name NAME] [--pass N] [--speak[=LANG]] [--speak-rate N] [--results]\n"
    "                         [--page PAGE] --out FILE\n"
    "       quillabee-package --help | --version\n"
    "  Makes the word list LIST (a word list file: ten words, or more for the game to choose\n"
    "  ten from) into what a pupil or a school's platform is given, and writes it to FILE:\n"
    "  --scorm=1.2, --scorm=2004  a SCORM package (a zip) for a learning platform (1.2 unless told)\n"
    "  --kolibri                  an HTML5 app zip for Kolibri (index.html at its root)\n"
    "  --pupil                    the pupil's page alone, one HTML file\n"
    "  --name NAME        the list's name: the package's title and the results' list\n"
    "                     (LIST's file name without its folder and extension)\n"
    "  --pass N           the score from 0 to 100 a final test passes with (80)\n"
    "  --speak[=LANG]     the page says the words, in LANG (the browser's language)\n"
    "  --speak-rate N     at N percent of the usual speed, 50 to 200\n"
    "  --results          keep results in the pupil's browser too\n"
    "  --page PAGE        the one-file game quillabee.html the package is made of (the\n"
    "                     environment's QUILLABEE_PAGE, else " QUILLABEE_INSTALLED_PAGE ")\n"
    "  --out FILE         the file written, replaced whole\n";

// What readArguments fills in; the values here stand for options not given. An empty `words` or
// `out` means the option is missing, which works because takeValue refuses empty values. An empty
// `language` comes from --speak without one.
struct Arguments {
    std::string words;
    std::string out;
    std::optional<std::string> page;
    std::optional<std::string> name;
    package::PackageKind kind = package::PackageKind::Scorm1_2;
    int pass = package::kDefaultPassMark;
    bool speak = false;
    std::string language;
    int rate = 100;
    bool results = false;
};

int refuse(const std::string& why) {
    std::cerr << "quillabee-package: " << why << "\n\n" << kUsage;
    return kRefused;
}

std::optional<int> wholeNumber(std::string_view text, int low, int high) {
    // Three digits at most, so std::stoi can neither fail nor overflow; signs and blanks are
    // refused. 050 is read as 50.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const int value = std::stoi(std::string(text));
    return value >= low && value <= high ? std::optional<int>(value) : std::nullopt;
}

// Reads the arguments; an exit code when the program ends there.
std::optional<int> readArguments(const std::vector<std::string_view>& arguments, Arguments& read) {
    int kinds = 0;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        std::optional<std::string_view> value;
        // Splits --name=Week at the first = sign, so a value may hold more of them. The argument
        // without its value is what the comparisons below see.
        if (std::size_t equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
        }
        // Takes the value after the = sign, or else the next argument, moving `i` on so that the
        // loop does not read it again. False when there is none or it is empty: --name= is
        // refused.
        const auto takeValue = [&]() -> bool {
            if (!value && i + 1 < arguments.size()) {
                value = arguments[++i];
            }
            return value && !value->empty();
        };
        // Acts at once, so arguments after it are not looked at, while a wrong one before it has
        // already been refused. The flush comes first so that a failed write shows in the exit
        // code.
        if ((argument == "--help" || argument == "--version") && !value) {
            std::cout << (argument == "--help" ? std::string(kUsage)
                                               : std::string("quillabee-package ") + QUILLABEE_VERSION + "\n")
                      << std::flush;
            return std::cout ? 0 : 1;
        }
        if (argument == "--scorm") {
            // Counts each time a kind is given, not the different kinds: --scorm=1.2 --scorm=2004
            // is refused as well. With none given, the default in Arguments stands.
            ++kinds;
            if (!value || *value == "1.2") {
                read.kind = package::PackageKind::Scorm1_2;
            } else if (*value == "2004") {
                read.kind = package::PackageKind::Scorm2004;
            } else {
                return refuse("--scorm is 1.2 or 2004, not " + quotedInput(*value));
            }
        } else if ((argument == "--kolibri" || argument == "--pupil" || argument == "--results") && !value) {
            if (argument == "--results") {
                read.results = true;
            } else {
                ++kinds;
                read.kind =
                    argument == "--kolibri" ? package::PackageKind::Kolibri : package::PackageKind::PupilPage;
            }
        } else if (argument == "--speak") {
            // takeValue is not used here, as the language is optional: in "--speak en" the second
            // word is an argument of its own and is refused as unknown.
            read.speak = true;
            read.language = std::string(value.value_or(""));
        } else if (argument == "--words" || argument == "--out" || argument == "--page" ||
                   argument == "--name") {
            if (!takeValue()) {
                return refuse(std::string(argument) + " needs a value");
            }
            std::string given(*value);
            if (argument == "--words") {
                read.words = given;
            } else if (argument == "--out") {
                read.out = given;
            } else if (argument == "--page") {
                read.page = given;
            } else {
                read.name = given;
            }
        } else if (argument == "--pass" || argument == "--speak-rate") {
            if (!takeValue()) {
                return refuse(std::string(argument) + " needs a number");
            }
            const bool pass = argument == "--pass";
            std::optional<int> number = pass ? wholeNumber(*value, 0, 100) : wholeNumber(*value, 50, 200);
            if (!number) {
                return refuse(std::string(argument) +
                              (pass ? " is a score from 0 to 100" : " is a percent from 50 to 200") +
                              ", not " + quotedInput(*value));
            }
            (pass ? read.pass : read.rate) = *number;
        } else {
            // Quotes arguments[i], not `argument`, so that the message shows the part after the =
            // sign too. `i` has not moved, as takeValue was not called on this path.
            return refuse("unknown argument " + quotedInput(arguments[i]));
        }
    }
    if (kinds > 1) {
        return refuse("give one of --scorm, --kolibri and --pupil");
    }
    if (read.words.empty()) {
        return refuse("no word list given (--words LIST)");
    }
    if (read.out.empty()) {
        return refuse("no file to write given (--out FILE)");
    }
    return std::nullopt;
}

// Reads a file of at most `limit` bytes into memory. `what` names the file in the error messages,
// and run turns a host::InputError into an exit with kRefused.
std::string readWhole(const std::string& path, std::size_t limit, const std::string& what) {
    // A named pipe is refused rather than waited on.
    host::FileDescriptor file = host::openInputFile(path, what);
    if (file.get() < 0) {
        throw host::InputError(what + ": cannot be opened (" + std::strerror(errno) + ")");
    }
    // The source gets just what file.get() returns, so `file` has to stay in scope until the
    // reading is done.
    host::DescriptorSource source(file.get(), what);
    return host::readAtMost(source, limit, what);
}

int run(const std::vector<std::string_view>& arguments) {
    Arguments read;
    if (std::optional<int> exitCode = readArguments(arguments, read)) {
        return *exitCode;
    }
    const char* fromEnvironment = std::getenv("QUILLABEE_PAGE");
    // --page wins over the environment, and the environment over the installed page; a variable
    // that is set but empty counts as not set.
    const std::string page = read.page.value_or(
        fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : QUILLABEE_INSTALLED_PAGE);
    // Lists the page path as resolved above, so a page from the environment or the installed one
    // is compared with --out as well.
    const std::vector<host::FileUse> uses = {{.option = "--words", .path = read.words},
                                             {.option = "--page", .path = page},
                                             {.option = "--out", .path = read.out, .writes = true}};
    if (std::optional<std::string> clash = host::outputOverInput(uses)) {
        return refuse(*clash);
    }
    // lists/week3.txt gives the name week3.
    const std::string listName = read.name.value_or(std::filesystem::path(read.words).stem().string());
    std::string list;
    std::string pageText;
    try {
        list = readWhole(read.words, kMostListBytes, "the word list " + quotedInput(read.words));
        pageText = readWhole(page, kMostPageBytes, "the page " + quotedInput(page));
    } catch (const host::InputError& error) {
        std::cerr << "quillabee-package: " << error.what() << "; nothing written\n";
        return kRefused;
    }
    // The list is checked here by the game's own rules, so that no pupil gets a page that
    // refuses it. More than ten words need the due rule's results: the platform's, or the browser's.
    auto bank = parseWordBank(list);
    // The bank holds either a problem or the words. A line number of 0 or less is left out of the
    // message.
    if (const auto* problem = std::get_if<WordListProblem>(&bank)) {
        std::cerr << "quillabee-package: the word list " << quotedInput(read.words)
                  << (problem->line > 0 ? " (line " + std::to_string(problem->line) + ")" : "") << ": "
                  << problem->what << "; nothing written\n";
        return kRefused;
    }
    // An 11 word list for --pupil turns results on, while a 10 word list leaves them as --results
    // set them. A SCORM package is left alone whatever its length.
    if ((std::get<std::vector<Text>>(bank).size() > kWordCount &&
         read.kind == package::PackageKind::PupilPage) ||
        read.kind == package::PackageKind::Kolibri) {
        // A pupil's page chooses ten from more only with its results kept; Kolibri keeps the
        // page's storage for each learner, on every device they sign in on.
        read.results = true;
    }
    std::string made;
    try {
        made = package::packageFile(
            read.kind, pageText,
            package::listOptions(list, read.speak, read.language, read.rate, read.results), listName,
            read.pass);
    } catch (const std::invalid_argument& error) {
        // std::invalid_argument is reported as a fault of the page and gives kRefused. Other
        // exceptions go on to main, which returns 1.
        std::cerr << "quillabee-package: the page " << quotedInput(page) << ": " << error.what()
                  << "; nothing written\n";
        return kRefused;
    }
    try {
        host::writeFileAtomically(read.out, made);
    } catch (const host::FileError& error) {
        std::cerr << "quillabee-package: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Comes before any file is opened: a new file gets the lowest free descriptor, so with a
    // standard stream closed it could take that number, and messages would be written into it.
    host::openClosedStandardStreams();
    try {
        // Skips the program's name. With argc at 0 there is none to skip, and argv + 1 would lie
        // past the end of the range.
        return run(std::vector<std::string_view>(argv + (argc > 0 ? 1 : 0), argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "quillabee-package: " << error.what() << '\n';
        return 1;
    }
}
