// Many games at once on one results file, as a class sharing a file in one folder: each game
// started at the same moment, and every test of every game kept.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "hardening/drill.h"
#include "results/results_csv.h"

namespace quillabee::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kGames = 20;
constexpr int kRounds = 10;

// Starts the built game with `arguments` once the pipe `start` is closed, its output and errors into
// the file `said`; -1 when it could not be forked.
pid_t startWhenReleased(const std::vector<std::string>& arguments, const int start[2], const fs::path& said) {
    const std::string program = programDirectory() + "/quillabee";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(start[1]);
        char byte = 0;
        [[maybe_unused]] const ssize_t released = ::read(start[0], &byte, 1);
        const int out = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    return child;
}

TEST(SharedResults, TwentyGamesAtOnceKeepEveryTestTenTimesInARow) {
    ScratchDirectory folder("SharedResults");
    const std::string script = readWholeFile(std::string(QUILLABEE_TEST_DATA) + "/results/escapes.keys");
    // Each game its own pupil, playing the three tests of the script.
    for (int game = 0; game < kGames; ++game) {
        std::ofstream(folder / ("keys" + std::to_string(game)))
            << "Pupil " << game << script.substr(script.find('\n'));
    }
    for (int round = 0; round < kRounds; ++round) {
        const std::string results = (folder / "r.csv").string();
        fs::remove(results);
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> games;
        for (int game = 0; game < kGames; ++game) {
            games.push_back(
                startWhenReleased({"--headless", "--keys",
                                   (folder / ("keys" + std::to_string(game))).string(), "--results", results},
                                  start, folder / ("said" + std::to_string(game))));
        }
        ::close(start[0]);
        ::close(start[1]); // all of them start now
        for (std::size_t game = 0; game < games.size(); ++game) {
            ASSERT_GT(games[game], 0);
            int status = 0;
            // Each game is waited for as long as it takes.
            ASSERT_EQ(::waitpid(games[game], &status, 0), games[game]);
            const fs::path said = folder / ("said" + std::to_string(game));
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "round " << round << ", game " << game << ": " << readWholeFile(said);
            fs::remove(said);
        }
        const std::vector<results::ResultRow> rows = results::parseResults(readWholeFile(results), results);
        std::map<std::string, int> kept;
        for (const results::ResultRow& row : rows) {
            ++kept[row.name];
        }
        ASSERT_EQ(kept.size(), static_cast<std::size_t>(kGames)) << "round " << round;
        for (const auto& [name, count] : kept) {
            EXPECT_EQ(count, 30) << "round " << round << ": " << name << "'s three tests";
        }
    }
    fs::remove(folder / "r.csv");
    for (int game = 0; game < kGames; ++game) {
        fs::remove(folder / ("keys" + std::to_string(game)));
    }
    EXPECT_EQ(brokenFiles(folder.path()), "");
}

} // namespace
} // namespace quillabee::testing
