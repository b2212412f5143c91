#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "support/run_program.h"
#include "text/quoted_input.h"

namespace quillabee::testing {
namespace {

namespace fs = std::filesystem;

// Twelve words for a list that the game takes ten from.
const std::vector<std::string> kBank = {"cat",  "dog",  "sun",  "tree", "fish", "milk",
                                        "bird", "rain", "cake", "frog", "hat",  "lamp"};

std::string listText(const std::vector<std::string>& words) {
    std::string text = "# half term\n";
    for (const std::string& word : words) {
        text += word + "\n";
    }
    return text;
}

// The words and answers of the review list of a run's dumps: the first hold that shows it.
std::vector<std::pair<std::string, std::string>> reviewed(const fs::path& dumps) {
    for (int i = 1; i < 10000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%04d.txt", i);
        if (!fs::exists(dumps / name)) {
            break;
        }
        std::istringstream text(readWholeFile(dumps / name));
        std::vector<std::string> rows;
        for (std::string row; std::getline(text, row);) {
            rows.push_back(row);
        }
        if (rows.size() < 23 || !rows[1].starts_with("Review your words below")) {
            continue;
        }
        std::vector<std::pair<std::string, std::string>> review;
        for (std::size_t k = 1; k <= 10; ++k) {
            const std::string& row = rows[2 * k + 1];
            auto trimmed = [](std::string part) { return part.substr(0, part.find_last_not_of(' ') + 1); };
            review.emplace_back(trimmed(row.substr(0, 14)), trimmed(row.substr(14)));
        }
        return review;
    }
    return {};
}

struct Day {
    std::string date;
    std::string name;               // as the pupil types it
    std::vector<std::string> asked; // the ten the rule gives, in list order
    std::set<std::string> missed;   // answered "x" in the final test
    bool practiceAfter = false;     // a practice test after it, every answer wrong
};

// Runs one day's game: a final test of the words due, answered by the day's plan, then quits.
ProgramRun play(const ScratchDirectory& scratch, const Day& day, const std::string& list) {
    std::string keys = day.name + "\n1\n ";
    for (const std::string& word : day.asked) {
        keys += (day.missed.contains(word) ? "x" : word) + "\n";
    }
    keys += " ";
    if (day.practiceAfter) {
        keys += "2\n";
        for (std::size_t k = 0; k < day.asked.size(); ++k) {
            keys += "x\n";
        }
        keys += " ";
    }
    keys += "0\n";
    std::ofstream(scratch / "keys.txt", std::ios::binary) << keys;
    return runBuiltProgram("quillabee", "--headless --keys " + (scratch / "keys.txt").string() + " --words " +
                                            (scratch / list).string() + " --results " +
                                            (scratch / "results.csv").string() + " --date " + day.date +
                                            " --dump " + (scratch / ("dumps-" + day.date)).string());
}

// A week of final tests from one list of twelve and one results file. Each day's ten follow
// from the rule by hand: box 1 first (the latest miss first), then the due words, new words,
// the nearest to due, and learned words last; the game asks them in list order.
TEST(DueWordsWeek, MissedWordsComeBackAndLearnedWordsStopComing) {
    ScratchDirectory scratch("due-week");
    std::ofstream(scratch / "bank.txt", std::ios::binary) << listText(kBank);
    const std::vector<Day> week = {
        // Nothing known yet: the first ten of the list. dog and rain are missed.
        {"2026-03-02",
         "Ann",
         {"cat", "dog", "sun", "tree", "fish", "milk", "bird", "rain", "cake", "frog"},
         {"dog", "rain"}},
        // rain and dog (box 1) come back, with the eight due a day after they were right; the
        // practice test's misses move nothing. cake is missed.
        {"2026-03-03",
         "ann",
         {"cat", "dog", "sun", "tree", "fish", "milk", "bird", "rain", "cake", "frog"},
         {"cake"},
         true},
        // cake (box 1), dog and rain (box 2, due), the two new words, then five of the seven in
        // box 3 due on the 6th, in list order. hat is missed.
        {"2026-03-04",
         " ANN ",
         {"cat", "dog", "sun", "tree", "fish", "milk", "rain", "cake", "hat", "lamp"},
         {"hat"}},
        // hat (box 1), cake and lamp (box 2, due), then the nearest to due: bird and frog (6th),
        // dog and rain (7th), and three of the five in box 4 (11th). All right: cat, sun and tree
        // are learned, right on four days.
        {"2026-03-05",
         "Ann",
         {"cat", "dog", "sun", "tree", "bird", "rain", "cake", "frog", "hat", "lamp"},
         {}},
        // hat is due; nine more are not yet due, and one learned word fills the ten: sun and
        // tree stay away.
        {"2026-03-06",
         "Ann",
         {"cat", "dog", "fish", "milk", "bird", "rain", "cake", "frog", "hat", "lamp"},
         {}},
    };
    for (const Day& day : week) {
        SCOPED_TRACE(day.date);
        ProgramRun run = play(scratch, day, "bank.txt");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        std::vector<std::pair<std::string, std::string>> review = reviewed(scratch / ("dumps-" + day.date));
        ASSERT_EQ(review.size(), 10u) << "a review list in the dumps";
        for (std::size_t k = 0; k < review.size(); ++k) {
            EXPECT_EQ(review[k].first, day.asked[k]) << "word " << k + 1;
            EXPECT_EQ(review[k].second, day.missed.contains(day.asked[k]) ? "x" : day.asked[k]);
        }
    }
}

TEST(DueWordsWeek, ALongerListNeedsResultsAndTenPlayAsTheyStand) {
    ScratchDirectory scratch("due-refused");
    std::ofstream(scratch / "bank.txt", std::ios::binary) << listText(kBank);
    std::ofstream(scratch / "keys.txt") << "Ann\n";
    ProgramRun refused = runBuiltProgram("quillabee", "--headless --keys " + (scratch / "keys.txt").string() +
                                                          " --words " + (scratch / "bank.txt").string() +
                                                          " --dump " + (scratch / "dumps").string());
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(
        refused.errors,
        "quillabee: word list " + quotedName((scratch / "bank.txt").string()) +
            ": holds 12 words; a list holds ten, or more with --results or a line \"# results: FILE.csv\" "
            "in the list, from which the game chooses the ten each pupil has missed or not yet learned\n");
    EXPECT_FALSE(fs::exists(scratch / "dumps")) << "refused before the game starts";
    // The file's name is quoted: no control character of it reaches the terminal.
    fs::copy_file(scratch / "bank.txt", scratch / "b\x1b[2Jk.txt");
    ProgramRun oddName =
        runBuiltProgram("quillabee", "--headless --keys " + (scratch / "keys.txt").string() + " --words '" +
                                         (scratch / "b\x1b[2Jk.txt").string() + "'");
    EXPECT_EQ(oddName.exitCode, 2);
    EXPECT_NE(oddName.errors.find("b\\x1b[2Jk.txt: holds 12 words"), std::string::npos) << oddName.errors;

    // Ten words with results: asked as the file has them, whatever was missed before.
    const std::vector<std::string> ten(kBank.rbegin(), kBank.rbegin() + 10);
    std::ofstream(scratch / "ten.txt", std::ios::binary) << listText(ten);
    for (const Day& day :
         {Day{"2026-03-02", "Ann", ten, {"sun", "hat"}}, Day{"2026-03-03", "Ann", ten, {}}}) {
        ProgramRun run = play(scratch, day, "ten.txt");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        std::vector<std::pair<std::string, std::string>> review = reviewed(scratch / ("dumps-" + day.date));
        ASSERT_EQ(review.size(), 10u);
        for (std::size_t k = 0; k < review.size(); ++k) {
            EXPECT_EQ(review[k].first, ten[k]) << day.date << " word " << k + 1;
        }
    }
}

// A longer list opened as the file manager's menu entry opens it (quillabee %f: the list its
// only argument, here with the headless host's own options): its line "# results: ann.csv"
// keeps the results beside the list, and the next day's words are the ones due.
TEST(DueWordsWeek, AListNamesItsResultsFileBesideIt) {
    ScratchDirectory scratch("due-list-results");
    fs::create_directory(scratch / "lists");
    std::string list = listText(kBank);
    list.insert(list.find('\n') + 1, "  #  results:  ann.csv \n");
    std::ofstream(scratch / "lists" / "half-term.quillabee", std::ios::binary) << list;
    const std::vector<Day> days = {
        {"2026-03-02",
         "Ann",
         {"cat", "dog", "sun", "tree", "fish", "milk", "bird", "rain", "cake", "frog"},
         {"dog"}},
        // dog (box 1) comes back, with the nine due a day after they were right: the same ten.
        {"2026-03-03",
         "Ann",
         {"cat", "dog", "sun", "tree", "fish", "milk", "bird", "rain", "cake", "frog"},
         {}},
    };
    for (const Day& day : days) {
        std::string keys = day.name + "\n1\n ";
        for (const std::string& word : day.asked) {
            keys += (day.missed.contains(word) ? "x" : word) + "\n";
        }
        std::ofstream(scratch / "keys.txt", std::ios::binary) << keys + " 0\n";
        ProgramRun run = runBuiltProgram(
            "quillabee", "--headless --keys " + (scratch / "keys.txt").string() + " --date " + day.date +
                             " --dump " + (scratch / ("dumps-" + day.date)).string() + " " +
                             (scratch / "lists" / "half-term.quillabee").string());
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        std::vector<std::pair<std::string, std::string>> review = reviewed(scratch / ("dumps-" + day.date));
        ASSERT_EQ(review.size(), 10u);
        for (std::size_t k = 0; k < review.size(); ++k) {
            EXPECT_EQ(review[k].first, day.asked[k]) << day.date << " word " << k + 1;
        }
    }
    const std::string results = readWholeFile(scratch / "lists" / "ann.csv");
    EXPECT_TRUE(results.starts_with("\xEF\xBB\xBF"
                                    "ended,name,mode,test,place,word,typed,result,list\r\n"));
    EXPECT_NE(results.find(",Ann,final,1,2,dog,x,wrong,half-term.quillabee\r\n"), std::string::npos);

    // Only a plain .csv file name beside the list is taken; --results, where given, comes first.
    for (const std::string name : {"../ann.csv", "/tmp/ann.csv", "sub/ann.csv", "ann.txt", ".."}) {
        std::ofstream(scratch / "lists" / "bad.quillabee", std::ios::binary)
            << "# results: " + name + "\n" + listText(kBank);
        ProgramRun refused =
            runBuiltProgram("quillabee", "--headless --keys " + (scratch / "keys.txt").string() + " " +
                                             (scratch / "lists" / "bad.quillabee").string());
        EXPECT_EQ(refused.exitCode, 2) << name;
        EXPECT_NE(refused.errors.find("bad.quillabee:1: the line \"# results:\" names"), std::string::npos)
            << refused.errors;
    }
    EXPECT_FALSE(fs::exists(scratch / "ann.csv"));
    EXPECT_FALSE(fs::exists(scratch / "lists" / "ann.txt"));
}

} // namespace
} // namespace quillabee::testing
