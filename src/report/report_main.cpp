#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"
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

int refuse(const std::string& why) {
    std::cerr << "quillabee-report: " << why << "\n\n" << kUsage;
    return kRefused;
}

// Reads the arguments; an exit code when the program ends there.
std::optional<int> readArguments(const std::vector<std::string_view>& arguments, ReportArguments& read) {
    bool outGiven = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (optionsEnded || !argument.starts_with("--")) {
            read.results.emplace_back(argument);
            continue;
        }
        std::optional<std::string_view> value;
        if (std::size_t equals = argument.find('='); equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
        }
        if (argument == "--" && !value) {
            optionsEnded = true;
        } else if ((argument == "--help" || argument == "--version") && !value) {
            std::cout << (argument == "--help" ? std::string(kUsage)
                                               : std::string("quillabee-report ") + QUILLABEE_VERSION + "\n")
                      << std::flush;
            if (!std::cout) {
                std::cerr << "quillabee-report: cannot write to standard output\n";
                return 1;
            }
            return 0;
        } else if (argument == "--out" || argument == "--date") {
            if (!value && i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
                value = arguments[++i];
            }
            if (!value || value->empty()) {
                return refuse(std::string(argument) +
                              (argument == "--out" ? " needs FILE" : " needs YYYY-MM-DD"));
            }
            if (argument == "--out") {
                if (outGiven) {
                    return refuse("--out given twice");
                }
                outGiven = true;
                read.out = std::string(*value);
            } else if (!results::dayNumber(*value)) {
                return refuse("--date needs a date such as 2026-12-24, not " + quotedInput(*value));
            } else {
                read.date = std::string(*value);
            }
        } else {
            return refuse("unknown option " + quotedInput(arguments[i]));
        }
    }
    if (read.results.empty()) {
        return refuse("no results file given");
    }
    return std::nullopt;
}

// Adds the rows of each file to `table`; the file's text is let go once its rows are kept.
void readInto(results::ResultsTable& table, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        const std::string text = storage::readResultsFileText(file);
        try {
            table.addFile(text, quotedName(file));
        } catch (const results::ResultsFileError& error) {
            throw results::ResultsFileError(std::string("results file ") + error.what());
        }
    }
}

// Writes the report through the whole-or-nothing writer as it is made. Throws host::FileError.
void writeReport(const std::string& out, const results::ResultsTable& table,
                 const std::vector<results::PupilRecord>& pupils, const std::string& today) {
    host::AtomicFile file(out);
    results::writeReportHtml(table, pupils, today, [&](std::string_view piece) { file.write(piece); });
    file.commit();
}

// Writing the report over one of the files it is made of would lose that file.
bool isOneOf(const std::string& out, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        std::error_code ignored;
        if (std::filesystem::equivalent(out, file, ignored)) {
            return true;
        }
    }
    return false;
}

int run(const std::vector<std::string_view>& arguments) {
    ReportArguments read;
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
    if (isOneOf(read.out, read.results)) {
        std::cerr << "quillabee-report: --out " << quotedInput(read.out)
                  << " is one of the results files; no report written\n";
        return kRefused;
    }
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
    for (std::string line; std::getline(summary, line);) {
        std::cout << quotedInput(line, line.size()) << '\n';
    }
    std::cout << "The report is in " << quotedInput(read.out, read.out.size()) << '\n' << std::flush;
    if (!std::cout) {
        std::cerr << "quillabee-report: cannot write to standard output\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    host::openClosedStandardStreams();
    try {
        return run(std::vector<std::string_view>(argv + (argc > 0 ? 1 : 0), argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "quillabee-report: " << error.what() << '\n';
        return 1;
    }
}
