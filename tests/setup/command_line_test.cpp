/*
 * Checks how a list of arguments becomes a CommandLine: which action it asks for, which game and
 * headless settings it fills, and the exact error text when it is refused. Most tests pass words
 * straight to the parser and look at the returned value, so no host starts; one test runs the
 * built program to see what it really prints. Good lines are checked test by test, bad ones in a
 * table of arguments and messages. Messages are compared whole, so rewording one in the parser
 * means changing it here too.
 */
#include "setup/command_line.h"

#include <gtest/gtest.h>

#include "support/run_program.h"

namespace quillabee::host {
namespace {

using Action = CommandLine::Action;

// Lets a test write its arguments in braces. The program's own name is not among them: an empty
// list is a plain start. The views point at string literals, which outlive the returned
// CommandLine.
CommandLine parse(std::initializer_list<std::string_view> arguments) {
    std::vector<std::string_view> list(arguments);
    return parseCommandLine(list);
}

TEST(CommandLineParse, DesktopByDefaultAndInAWindowOnRequest) {
    CommandLine plain = parse({});
    EXPECT_EQ(plain.action, Action::Desktop);
    EXPECT_FALSE(plain.window);
    CommandLine window = parse({"--window"});
    EXPECT_EQ(window.action, Action::Desktop);
    EXPECT_TRUE(window.window);
}

TEST(CommandLineParse, LookCoverWriteAndCapitalsFreeAreOffUnlessGiven) {
    CommandLine plain = parse({"--headless"});
    EXPECT_FALSE(plain.game.lookCoverWrite);
    EXPECT_FALSE(plain.game.capitalsFree);
    CommandLine both = parse({"--headless", "--look-cover-write", "--capitals-free"});
    // ASSERT rather than EXPECT: after a refusal the settings mean nothing, so the test ends here
    // and prints the parser's reason.
    ASSERT_EQ(both.action, Action::Headless) << both.error;
    EXPECT_TRUE(both.game.lookCoverWrite);
    EXPECT_TRUE(both.game.capitalsFree);
    // A switch takes no value, so the argument is looked up whole and reported with its "=yes".
    EXPECT_EQ(parse({"--look-cover-write=yes"}).error, "unknown option --look-cover-write=yes");
}

TEST(CommandLineParse, HeadlessWithEveryOption) {
    // Each value stands here as the word after its option; the next test joins them with '='. The
    // clock keeps its fraction.
    CommandLine line =
        parse({"--headless", "--keys", "k.txt", "--dump", "out", "--sound-log", "s.log", "--clock", "100.5"});
    ASSERT_EQ(line.action, Action::Headless) << line.error;
    EXPECT_EQ(line.headless.keysFile, "k.txt");
    EXPECT_EQ(line.headless.dumpDirectory, "out");
    EXPECT_EQ(line.headless.soundLogFile, "s.log");
    EXPECT_DOUBLE_EQ(line.headless.startOfDaySeconds, 100.5);
}

TEST(CommandLineParse, HeadlessDefaultsAndTheEqualsForm) {
    CommandLine plain = parse({"--headless"});
    ASSERT_EQ(plain.action, Action::Headless);
    // Asks whether a file was named at all, which is not the same as an empty name; the table
    // below shows "--sound-log=" refused.
    EXPECT_FALSE(plain.headless.keysFile);
    EXPECT_FALSE(plain.headless.dumpDirectory);
    EXPECT_FALSE(plain.headless.soundLogFile);
    // Noon: 12 x 3600 seconds after midnight.
    EXPECT_DOUBLE_EQ(plain.headless.startOfDaySeconds, 43200);
    // --headless comes last on purpose: options that need it may stand before it, so that need can
    // be judged only once all arguments are read. 0 is the lowest time accepted, and a blank
    // inside an argument stays part of the file name.
    CommandLine equals = parse({"--clock=0", "--keys=a b.txt", "--headless"});
    ASSERT_EQ(equals.action, Action::Headless) << equals.error;
    EXPECT_DOUBLE_EQ(equals.headless.startOfDaySeconds, 0);
    EXPECT_EQ(equals.headless.keysFile, "a b.txt");
}

TEST(CommandLineParse, HelpWinsOverTheRest) {
    EXPECT_EQ(parse({"--help"}).action, Action::Help);
    EXPECT_EQ(parse({"--headless", "--help"}).action, Action::Help);
}

TEST(CommandLineParse, VersionWinsOverWhatFollows) {
    EXPECT_EQ(parse({"--version"}).action, Action::Version);
    // --frobnicate alone is refused; behind --version it no longer matters.
    EXPECT_EQ(parse({"--version", "--headless", "--frobnicate"}).action, Action::Version);
    EXPECT_EQ(parse({"--window", "--version"}).action, Action::Version);
}

TEST(CommandLineVersion, TheProgramPrintsItsNameAndVersion) {
    auto run = quillabee::testing::runBuiltProgram("quillabee", "--version");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // The name, then a version of digits and dots, on one line.
    const std::string prefix = "quillabee ";
    // Must hold before the substr below, whose length would wrap round on shorter output. With
    // "quillabee 1.2\n", 14 characters less the prefix's 10 and the newline leaves 3: "1.2".
    ASSERT_TRUE(run.out.starts_with(prefix) && run.out.ends_with('\n')) << run.out;
    const std::string version = run.out.substr(prefix.size(), run.out.size() - prefix.size() - 1);
    // "1.2" passes; "12" has no dot and "1.2-beta" has other characters. A second line would fail
    // too, since a newline is neither digit nor dot.
    EXPECT_TRUE(version.size() >= 3 && version.find('.') != std::string::npos &&
                version.find_first_not_of("0123456789.") == std::string::npos)
        << version;
    EXPECT_EQ(run.errors, "");
}

struct Refused {
    std::vector<std::string_view> arguments;
    const char* why;
};

// Holds no state; it only ties the table's rows to the test. Each row runs as a test of its own.
class CommandLineRefuse : public ::testing::TestWithParam<Refused> {};

TEST_P(CommandLineRefuse, SaysWhy) {
    CommandLine line = parseCommandLine(GetParam().arguments);
    EXPECT_EQ(line.action, Action::Refuse);
    EXPECT_EQ(line.error, GetParam().why);
}

// Rows carry no names, so the test names count them from 0, and a row put in the middle renumbers
// those after it. A word starting with two dashes is not taken as a value ("--keys --dump"), but
// "-1" is, and then fails the clock's range. Limits are tried just outside: 86400 for the clock,
// 49 and 201 for the speaking rate. 2026-02-29 has the right form but is no day, as 2026 is not a
// leap year.
INSTANTIATE_TEST_SUITE_P(
    BadArguments, CommandLineRefuse,
    ::testing::Values(
        Refused{{"--frobnicate"}, "unknown option --frobnicate"}, Refused{{"-h"}, "unexpected argument -h"},
        Refused{{"--window=yes"}, "unknown option --window=yes"},
        Refused{{"--version=2"}, "unknown option --version=2"},
        Refused{{"game.bas"}, "unexpected argument game.bas"},
        Refused{{"--headless", "--keys"}, "--keys needs FILE"},
        Refused{{"--headless", "--keys", "--dump", "d"}, "--keys needs FILE, not the option --dump"},
        Refused{{"--headless", "--dump"}, "--dump needs DIR"},
        Refused{{"--headless", "--sound-log="}, "--sound-log needs FILE"},
        Refused{{"--headless", "--clock"}, "--clock needs SECONDS"},
        Refused{{"--headless", "--clock", "noon"},
                "--clock needs seconds after midnight, 0 to below 86400, not noon"},
        Refused{{"--headless", "--clock", "86400"},
                "--clock needs seconds after midnight, 0 to below 86400, not 86400"},
        Refused{{"--headless", "--clock", "-1"},
                "--clock needs seconds after midnight, 0 to below 86400, not -1"},
        Refused{{"--headless", "--keys", "a", "--keys", "b"}, "--keys given twice"},
        Refused{{"--keys", "k.txt"}, "--keys, --dump, --sound-log, --clock and --date need --headless"},
        Refused{{"--date", "2026-12-24"}, "--keys, --dump, --sound-log, --clock and --date need --headless"},
        Refused{{"--headless", "--date"}, "--date needs YYYY-MM-DD"},
        Refused{{"--headless", "--date", "2026-02-29"},
                "--date needs a date such as 2026-12-24, not 2026-02-29"},
        Refused{{"--headless", "--date", "24.12.2026"},
                "--date needs a date such as 2026-12-24, not 24.12.2026"},
        Refused{{"--results"}, "--results needs FILE"},
        Refused{{"--results", "a", "--results", "b"}, "--results given twice"},
        Refused{{"--headless", "--window"}, "--window and --headless do not go together"},
        Refused{{"--speak="}, "--speak= needs a language, such as --speak=en or --speak=de"},
        Refused{{"--speak=de", "--speak=fr"}, "--speak given twice"},
        Refused{{"--help=x"}, "unknown option --help=x"},
        Refused{{"--headless", "--headless"}, "--headless given twice"},
        Refused{{"--headless", "--clock=1", "--clock=2"}, "--clock given twice"},
        Refused{{"--speak", "--speak-rate"}, "--speak-rate needs PERCENT, from 50 to 200"},
        Refused{{"--speak", "--speak-rate=49"},
                "--speak-rate needs a whole percent from 50 to 200 (100 is the usual speed), not 49"},
        Refused{{"--speak", "--speak-rate=201"},
                "--speak-rate needs a whole percent from 50 to 200 (100 is the usual speed), not 201"},
        Refused{{"--speak", "--speak-rate=80%"},
                "--speak-rate needs a whole percent from 50 to 200 (100 is the usual speed), not 80%"},
        Refused{{"--speak", "--speak-rate=50", "--speak-rate=60"}, "--speak-rate given twice"},
        Refused{{"--speak-rate=80"}, "--speak-rate needs --speak"},
        Refused{{"--list-voices=de"}, "unknown option --list-voices=de"},
        Refused{{"--words"}, "--words needs FILE"},
        Refused{{"--save-words", "--speak"}, "--save-words needs FILE, not the option --speak"},
        Refused{{"--words", "a", "--words", "b"}, "--words given twice"},
        Refused{{"--words", "a", "--save-words", "b"},
                "--save-words does not go with --words: the list is already in a file"}));

// The file manager opens a word list by naming it alone (the menu entry's %f).
TEST(CommandLineParse, AWordListFileNamedAloneIsPlayedAsWithWords) {
    CommandLine opened = parse({"/home/ann/Week 12.quillabee"});
    ASSERT_EQ(opened.action, Action::Desktop) << opened.error;
    EXPECT_EQ(opened.game.wordsFile, "/home/ann/Week 12.quillabee");
    // The file name after --speak is not taken as its language.
    CommandLine spoken = parse({"--speak", "week.quillabee"});
    ASSERT_EQ(spoken.action, Action::Desktop) << spoken.error;
    EXPECT_TRUE(spoken.game.speak);
    EXPECT_EQ(spoken.game.wordsFile, "week.quillabee");
    // Here the name is the value of --save-words, not a list to play; otherwise the two would
    // clash and be refused.
    EXPECT_EQ(parse({"--save-words", "week.quillabee"}).game.saveWordsFile, "week.quillabee");
    // There is room for one list only, whether named alone or by --words; a further name is
    // reported as unexpected, not as given twice.
    EXPECT_EQ(parse({"a.quillabee", "b.quillabee"}).error, "unexpected argument b.quillabee");
    EXPECT_EQ(parse({"--words", "a.txt", "b.quillabee"}).error, "unexpected argument b.quillabee");
    EXPECT_EQ(parse({"week.txt"}).error, "unexpected argument week.txt") << "a .txt list needs --words";
}

TEST(CommandLineParse, SpeechAndWordListsForEitherHost) {
    CommandLine plain = parse({"--headless"});
    EXPECT_FALSE(plain.game.speak);
    EXPECT_FALSE(plain.game.wordsFile);
    EXPECT_FALSE(plain.game.saveWordsFile);
    CommandLine desktop = parse({"--speak", "--words", "week.txt", "--window"});
    ASSERT_EQ(desktop.action, Action::Desktop) << desktop.error;
    EXPECT_TRUE(desktop.game.speak);
    EXPECT_EQ(desktop.game.speakLanguage, "") << "the environment's language";
    EXPECT_EQ(desktop.game.wordsFile, "week.txt");
    // --speak takes its language only after '=': the word after it is an argument of its own.
    EXPECT_EQ(parse({"--speak", "de"}).action, Action::Refuse);
    CommandLine headless = parse({"--headless", "--speak=de", "--save-words=out.txt"});
    ASSERT_EQ(headless.action, Action::Headless) << headless.error;
    EXPECT_EQ(headless.game.speakLanguage, "de");
    EXPECT_EQ(headless.game.saveWordsFile, "out.txt");
    EXPECT_EQ(headless.game.speakRatePercent, 100);
    // Both ends of the range are accepted, and one value between them.
    for (auto [given, percent] : {std::pair{"50", 50}, std::pair{"200", 200}, std::pair{"75", 75}}) {
        CommandLine rated = parse({"--speak", "--speak-rate", given});
        ASSERT_EQ(rated.action, Action::Desktop) << rated.error;
        EXPECT_EQ(rated.game.speakRatePercent, percent);
    }
    // Like --version, it wins over an unknown option behind it.
    EXPECT_EQ(parse({"--list-voices", "--frobnicate"}).action, Action::ListVoices);
}

TEST(CommandLineParse, ResultsAndTheDateOfAHeadlessRun) {
    // --results works with either host, while --date needs --headless.
    CommandLine plain = parse({"--headless", "--results", "r.csv"});
    ASSERT_EQ(plain.action, Action::Headless) << plain.error;
    EXPECT_EQ(plain.game.resultsFile, "r.csv");
    EXPECT_EQ(plain.game.today, "2000-01-01") << "a fixed date, so that a run's results are the same";
    // A leap day in a leap year, the counterpart of the refused 2026-02-29.
    EXPECT_EQ(parse({"--headless", "--date=2024-02-29"}).game.today, "2024-02-29");
    CommandLine desktop = parse({"--results=r.csv"});
    ASSERT_EQ(desktop.action, Action::Desktop) << desktop.error;
    EXPECT_EQ(desktop.game.today, "") << "the system clock's, set when the game starts";
}

TEST(CommandLineUsage, NamesTheOptionsOfBothHosts) {
    std::string usage = usageText();
    // Each text is looked for anywhere in the usage, so order and layout are free but the
    // spelling, placeholder included, is not. A new option is checked only once it is added to
    // this list.
    for (const char* option :
         {"--window", "Alt+Enter", "F11", "--headless", "--keys FILE", "--dump DIR", "--sound-log FILE",
          "--clock SECONDS", "--help", "--version", "--speak[=LANG]", "--words FILE", "--save-words FILE",
          "--speak-rate=PERCENT", "--list-voices", "--results FILE", "--date YYYY-MM-DD",
          "--look-cover-write", "--capitals-free"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

} // namespace
} // namespace quillabee::host
