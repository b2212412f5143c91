/*
 * Tests the shared option reader at two levels. readWithTable runs readOptions on a small table
 * whose callbacks record what they were given, and the cases compare that record and the refusal.
 * The last suite starts the three built programs and checks that they refuse the same mistakes in
 * the same words.
 */
#include "options/option_reader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <vector>

#include "support/run_program.h"

namespace quillabee {
namespace {

// What a small table of each kind of option read: the options taken, as "name=value", and the
// other arguments, as "arg".
struct Read {
    std::vector<std::string> taken;
    OptionReading reading;
};

Read readWithTable(std::vector<std::string_view> arguments) {
    Read read;
    // Makes the callback for one option. It refers to the local `read`, so the callbacks may not
    // be used after this function returns.
    auto keep = [&read](std::string_view name) {
        return [&read, name](std::optional<std::string_view> value) -> Refusal {
            read.taken.push_back(std::string(name) + (value ? "=" + std::string(*value) : ""));
            // An option without a value never equals "bad". The value is recorded before it is
            // refused, so a refused "--file bad" still shows up in taken.
            if (value == "bad") {
                return std::string(name) + " refuses bad";
            }
            return std::nullopt;
        };
    };
    const OptionSpec table[] = {
        {.name = "--help", .take = keep("--help"), .endsReading = true},
        {.name = "--flag", .take = keep("--flag")},
        {.name = "--file", .value = OptionValue::Required, .valueName = "FILE", .take = keep("--file")},
        {.name = "--lang", .value = OptionValue::Optional, .take = keep("--lang")},
    };
    // Receives the arguments that are not options. Unlike the options above, a refused one is not
    // recorded, because the check for "stray" comes first.
    read.reading = readOptions(arguments, table, [&read](std::string_view argument) -> Refusal {
        if (argument == "stray") {
            return "unexpected argument stray";
        }
        // The prefix keeps an argument such as --flag after "--" apart from the option --flag.
        read.taken.push_back("arg " + std::string(argument));
        return std::nullopt;
    });
    return read;
}

struct Case {
    // Also becomes the test's name, so it must be unique in the table.
    const char* what;
    std::vector<std::string_view> arguments;
    std::vector<std::string> taken;
    const char* refused; // nullptr: read to the end
};

class OptionReaderCases : public ::testing::TestWithParam<Case> {};

TEST_P(OptionReaderCases, ReadsByTheTable) {
    Read read = readWithTable(GetParam().arguments);
    EXPECT_EQ(read.taken, GetParam().taken);
    // A null pointer cannot be compared as text, so reading to the end is checked against nullopt
    // instead.
    if (GetParam().refused) {
        EXPECT_EQ(read.reading.refused, GetParam().refused);
    } else {
        EXPECT_EQ(read.reading.refused, std::nullopt);
    }
}

// Reading stops at the first fault, and taken then holds what came before it: "--flag --flag"
// takes one and refuses the second. An optional value needs the equals sign, so in "--lang de" the
// word de is an ordinary argument. "--file=" is refused while "--lang=" is accepted, as only the
// required value may not be empty.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionReaderCases,
    ::testing::Values(
        Case{"nothing", {}, {}, nullptr},
        Case{"a value after a space or an equals sign",
             {"--file", "a b", "x"},
             {"--file=a b", "arg x"},
             nullptr},
        Case{"the equals form", {"--file=-", "--flag"}, {"--file=-", "--flag"}, nullptr},
        Case{"an optional value only after '='", {"--lang", "de"}, {"--lang", "arg de"}, nullptr},
        Case{"an optional value given", {"--lang=de"}, {"--lang=de"}, nullptr},
        Case{"an empty optional value goes to the option", {"--lang="}, {"--lang="}, nullptr},
        Case{"help ends reading", {"--help", "--frobnicate", "--flag=1"}, {"--help"}, nullptr},
        Case{"a fault before help wins", {"--frobnicate", "--help"}, {}, "unknown option --frobnicate"},
        Case{"help given a value", {"--help=x"}, {}, "unknown option --help=x"},
        Case{"a flag given a value", {"--flag=yes"}, {}, "unknown option --flag=yes"},
        Case{"an unknown option, quoted", {"--\x1b[31m"}, {}, "unknown option --\\x1b[31m"},
        Case{"a flag twice", {"--flag", "--flag"}, {"--flag"}, "--flag given twice"},
        Case{"a value twice", {"--file=a", "--file", "b"}, {"--file=a"}, "--file given twice"},
        Case{"an optional value twice", {"--lang=de", "--lang=fr"}, {"--lang=de"}, "--lang given twice"},
        Case{"a value missing at the end", {"--file"}, {}, "--file needs FILE"},
        Case{"an empty value", {"--file="}, {}, "--file needs FILE"},
        Case{"an option is never a value",
             {"--file", "--flag"},
             {},
             "--file needs FILE, not the option --flag"},
        Case{"-- ends the options", {"--", "--flag", "--file"}, {"arg --flag", "arg --file"}, nullptr},
        Case{"a value missing before --", {"--file", "--"}, {}, "--file needs FILE"},
        Case{"a single dash is an argument", {"-", "-h"}, {"arg -", "arg -h"}, nullptr},
        Case{"the table's own refusal", {"--file", "bad", "--flag"}, {"--file=bad"}, "--file refuses bad"},
        Case{"an argument refused", {"--flag", "stray", "--flag"}, {"--flag"}, "unexpected argument stray"}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // googletest allows only letters, digits and underscores in these names: "an empty value"
        // becomes an_empty_value. Two descriptions that differ just in punctuation would clash.
        std::string name;
        for (char c : std::string(info.param.what)) {
            // The cast matters because std::isalnum is undefined for negative values, which a
            // plain char may have.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(OptionReader, TellsWhichOptionEndedReading) {
    EXPECT_EQ(readWithTable({"--flag", "--help"}).reading.endedBy, "--help");
    // An empty endedBy means that no option stopped the reading.
    EXPECT_EQ(readWithTable({"--flag"}).reading.endedBy, "");
}

// The three programs read their options the same way: a flag given a value and an option
// given twice are refused alike, on one line naming the option, with exit status 2.
struct ProgramCase {
    const char* program;
    const char* arguments;
    const char* firstLine;
};

class ProgramsReadAlike : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramsReadAlike, RefuseOnOneLineWithStatusTwo) {
    auto run = quillabee::testing::runBuiltProgram(GetParam().program, GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2) << run.errors;
    // Looks at the first line alone, so more text may follow it. Without a line break, find
    // returns npos and the whole text is compared.
    EXPECT_EQ(run.errors.substr(0, run.errors.find('\n')), GetParam().firstLine);
    EXPECT_EQ(run.out, "");
}

// The repeats mix the space and equals forms, which must count as the same option. The test
// creates neither l.txt nor r.csv: the expected refusal is about the options, not about a file
// that cannot be opened.
INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramsReadAlike,
    ::testing::Values(
        ProgramCase{"quillabee", "--help=x", "quillabee: unknown option --help=x"},
        ProgramCase{"quillabee-draw", "--help=x", "quillabee-draw: unknown option --help=x"},
        ProgramCase{"quillabee-report", "--help=x", "quillabee-report: unknown option --help=x"},
        ProgramCase{"quillabee", "--headless --speak=de --speak=fr", "quillabee: --speak given twice"},
        ProgramCase{"quillabee-draw", "l.txt --png a.png --png=b.png", "quillabee-draw: --png given twice"},
        ProgramCase{"quillabee-report", "r.csv --date 2026-01-01 --date=2026-01-02",
                    "quillabee-report: --date given twice"}));

} // namespace
} // namespace quillabee
