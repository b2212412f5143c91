/*
 * Turns results files into one HTML report and a short summary on standard output. run goes in a
 * fixed order: arguments, reading of every results file, the check that the output is none of
 * them, the report, then the summary. Nothing is written to the output before all the input has
 * been accepted. Refused arguments or results files end with status 2, a failed write or another
 * exception with 1.
 */
#include <exception>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "options/option_reader.h"
#include "platform/atomic_file.h"
#include "platform/bounded_input.h"
#include "platform/same_file.h"
#include "platform/standard_streams.h"
#include "results/calendar.h"
#include "results/report.h"
#include "results/results_table.h"
#include "storage/results_file.h"
#include "storage/wall_clock.h"
#include "text/quoted_input.h"

namespace {

using namespace quillabee;

constexpr int kRefused = 2;
constexpr const char* kDefaultOut = "quillabee-report.html";

const char* const kUsage =
    "Usage: quillabee-report RESULTS... [--out FILE] [--date YYYY-MM-DD]\n"
    "       quillabee-report --help | --version\n"
    "  Reads the results files RESULTS (written by quillabee --results; one a pupil or one\n"
    "  shared by several) and writes one report of them as a single HTML file, which has no\n"
    "  script, fetches nothing and prints on paper; prints a short summary on standard output.\n"
    "  --out FILE         the report's file (quillabee-report.html in the current folder),\n"
    "                     replaced whole; never one of the results files\n"
    "  --date YYYY-MM-DD  the date the words' boxes are worked out for (today)\n"
    "  A results file that cannot be read or is not one is named with its line, and no report\n"
    "  is written (exit status 2).\n";

struct ReportArguments {
    std::vector<std::string> results;
    std::string out = kDefaultOut;
    std::optional<std::string> date;
};

// Returns the exit status so that a caller can report and leave in one statement.
int refuse(const std::string& why) {
    std::cerr << refusalText("quillabee-report", why, kUsage);
    return kRefused;
}

// Reads the arguments; an exit code when the program ends there.
std::optional<int> readArguments(const std::vector<std::string_view>& arguments, ReportArguments& read) {
    // The entries for --out and --date hold a reference to `read`, so values land there while
    // readOptions runs. --help and --version store nothing; they are recognised afterwards by
    // endedBy.
    const OptionSpec table[] = {
        {.name = "--help", .take = [](auto) { return Refusal(); }, .endsReading = true},
        {.name = "--version", .take = [](auto) { return Refusal(); }, .endsReading = true},
        {.name = "--out",
         .value = OptionValue::Required,
         .valueName = "FILE",
         .take = [&read](std::optional<std::string_view> given) -> Refusal {
             read.out = std::string(*given);
             return std::nullopt;
         }},
        {.name = "--date",
         .value = OptionValue::Required,
         .valueName = "YYYY-MM-DD",
         .take = [&read](std::optional<std::string_view> given) -> Refusal {
             // Checked here because run takes the day number of this date without testing it
             // again.
             if (!results::dayNumber(*given)) {
                 return "--date needs a date such as 2026-12-24, not " + quotedInput(*given);
             }
             read.date = std::string(*given);
             return std::nullopt;
         }},
    };
    OptionReading reading = readOptions(arguments, table, [&read](std::string_view file) -> Refusal {
        read.results.emplace_back(file);
        return std::nullopt;
    });
    if (reading.refused) {
        return refuse(*reading.refused);
    }
    if (!reading.endedBy.empty()) {
        std::cout << (reading.endedBy == "--help"
                          ? std::string(kUsage)
                          : std::string("quillabee-report ") + QUILLABEE_VERSION + "\n")
                  << std::flush;
        // The flush above has to come first: text still in the buffer would hide a full disk or a
        // closed pipe from this test.
        if (!std::cout) {
            std::cerr << "quillabee-report: cannot write to standard output\n";
            return 1;
        }
        return 0;
    }
    // Tested after endedBy, so --help and --version work without a results file.
    if (read.results.empty()) {
        return refuse("no results file given");
    }
    return std::nullopt;
}

// Adds the rows of each file to `table`; the file's text is let go once its rows are kept.
void readInto(results::ResultsTable& table, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        // Stays 0 when the last row is whole, else it is the line the message names. A row cut
        // short is only a warning, and the rest of the file still counts.
        int cutShort = 0;
        const std::string text = storage::readResultsFileText(file, &cutShort);
        if (cutShort != 0) {
            std::cerr << "quillabee-report: results file " << quotedName(file) << ":" << cutShort
                      << ": its last row is cut short (a game was stopped while adding it); it is left out\n";
        }
        try {
            table.addFile(text, quotedName(file));
        } catch (const results::ResultsFileError& error) {
            // Adds the same "results file" in front that the warning above has, as the table was
            // given only the quoted name.
            throw results::ResultsFileError(std::string("results file ") + error.what());
        }
    }
}

// Writes the report through the whole-or-nothing writer as it is made. Throws host::FileError.
void writeReport(const std::string& out, const results::ResultsTable& table,
                 const std::vector<results::PupilRecord>& pupils, const std::string& today) {
    // Pieces go to the writer as they are made, so the page is not built up in memory here. An
    // exception on the way skips commit, the step that completes the file.
    host::AtomicFile file(out);
    results::writeReportHtml(table, pupils, today, [&](std::string_view piece) { file.write(piece); });
    file.commit();
}

// Writing the report over one of the files it is made of would lose that file.
bool isOneOf(const std::string& out, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        // sameFile looks through links and spelling, so "./r.csv" or a link to r.csv is caught as
        // well as "r.csv".
        if (host::sameFile(out, file)) {
            return true;
        }
    }
    return false;
}

int run(const std::vector<std::string_view>& arguments) {
    ReportArguments read;
    // A value, 0 included, means the program is done; only an empty optional lets it go on.
    if (std::optional<int> exitCode = readArguments(arguments, read)) {
        return *exitCode;
    }
    results::ResultsTable table;
    try {
        readInto(table, read.results);
    } catch (const results::ResultsFileError& error) {
        std::cerr << "quillabee-report: " << error.what() << "; no report written\n";
        return kRefused;
    }
    // Comes after the reading and before the first write to the output, the last point at which
    // the results file would still be whole.
    if (isOneOf(read.out, read.results)) {
        std::cerr << "quillabee-report: --out " << quotedInput(read.out)
                  << " is one of the results files; no report written\n";
        return kRefused;
    }
    // The one string supplies both the day number for the pupils and the date passed to the
    // report, so a run across midnight cannot mix two days.
    const std::string today = read.date.value_or(storage::localDateToday());
    const std::vector<results::PupilRecord> pupils = results::pupilsOf(table, *results::dayNumber(today));
    try {
        writeReport(read.out, table, pupils, today);
    } catch (const host::FileError& error) {
        std::cerr << "quillabee-report: " << error.what() << '\n'; // which gives the reason
        return 1;
    }
    // Names and words are repeated as the quoting rule shows input: nothing in a results file
    // can move the terminal's cursor or recolour it.
    std::istringstream summary(results::reportSummary(table, pupils));
    // Split into lines before quoting, so that the summary's own line breaks stay line breaks and
    // are not quoted along with the text.
    for (std::string line; std::getline(summary, line);) {
        std::cout << quotedInput(line, line.size()) << '\n';
    }
    std::cout << "The report is in " << quotedInput(read.out, read.out.size()) << '\n' << std::flush;
    // The report is already in place by now and stays there; status 1 tells only that the summary
    // did not get out whole.
    if (!std::cout) {
        std::cerr << "quillabee-report: cannot write to standard output\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Has to run before any file is opened, or a results file or the report could land on
    // descriptor 2 and receive the error messages.
    host::openClosedStandardStreams();
    try {
        // Skips the program's name; with an argc of 0 there is none, and both ends of the range
        // are argv, which gives an empty list.
        return run(std::vector<std::string_view>(argv + (argc > 0 ? 1 : 0), argv + argc));
    } catch (const std::exception& error) {
        // Catches what run does not handle itself, so that such an error ends with a message and a
        // status instead of an abort.
        std::cerr << "quillabee-report: " << error.what() << '\n';
        return 1;
    }
}
