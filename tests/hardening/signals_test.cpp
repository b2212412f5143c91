// A signal to a running headless game that writes dumps and a sound log: it ends cleanly
// with the status of its signal, and every file it leaves is whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "hardening/drill.h"
#include "results/results_csv.h"

namespace quillabee::testing {
namespace {

namespace fs = std::filesystem;

struct SignalCase {
    const char* name;
    int signal;
    int exitCode;
};

void PrintTo(const SignalCase& signalCase, std::ostream* out) {
    *out << signalCase.name;
}

// Starts the built game with `arguments`, its standard error into the file `said` and its
// output to /dev/null; -1 when it could not be forked.
pid_t startGame(const std::vector<std::string>& arguments, const std::string& said) {
    const std::string program = programDirectory() + "/quillabee";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        ::dup2(::open("/dev/null", O_WRONLY), 1);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    return child;
}

// Waits while the game runs until `ready` holds, for a minute at most; a game that does not get
// there is killed. Empty when it got there, else what went wrong.
std::string waitForGame(pid_t child, const std::function<bool()>& ready, const std::string& what,
                        const std::string& said) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ready()) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) != 0) {
            return "the game ended before " + what + "; it said: " + readWholeFile(said);
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return "no " + what + " after 60 s; the game was killed. It said: " + readWholeFile(said);
        }
        ::usleep(1000);
    }
    return "";
}

class StopSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(StopSignal, EndsTheGameWithWholeFiles) {
    ScratchDirectory folder(GetParam().name);
    {
        // Three thousand refused menu choices: a hold and a dump each, for a few seconds.
        std::ofstream keys(folder / "keys");
        keys << "Ann\n";
        for (int i = 0; i < 3000; ++i) {
            keys << "9\n";
        }
    }
    const std::string said = (folder / "said").string();
    const pid_t child =
        startGame({"--headless", "--keys", (folder / "keys").string(), "--dump", (folder / "dumps").string(),
                   "--sound-log", (folder / "sound.log").string()},
                  said);
    ASSERT_GE(child, 0);
    // Well into the game, in the middle of its dumps.
    ASSERT_EQ(waitForGame(
                  child, [&] { return fs::exists(folder / "dumps" / "0020.png"); }, "dumps/0020.png", said),
              "");
    ::kill(child, GetParam().signal);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), GetParam().exitCode);
    EXPECT_NE(readWholeFile(said).find(std::string("stopped by ") + GetParam().name), std::string::npos)
        << readWholeFile(said);
    fs::remove(said);
    EXPECT_FALSE(fs::exists(folder / "dumps" / "3004.txt")) << "the game was not stopped";
    EXPECT_EQ(brokenFiles(folder.path()), "");
}

INSTANTIATE_TEST_SUITE_P(Hardening, StopSignal,
                         ::testing::Values(SignalCase{"SIGTERM", SIGTERM, 143},
                                           SignalCase{"SIGINT", SIGINT, 130},
                                           SignalCase{"SIGHUP", SIGHUP, 129}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) {
                             return std::string(info.param.name);
                         });

// A crash (SIGKILL) while tests are being added to a large results file: the file holds what
// stood and whole tests after it; a row cut short, if the kill came in the middle of one, is
// left out by the reader. (A fault at each step of an addition is tried in
// tests/storage/results_file_test.cpp; a stop signal is caught and waits for the addition.)
class ResultsAppendStopped : public ::testing::TestWithParam<SignalCase> {};

TEST_P(ResultsAppendStopped, KeepsWhatStoodAndWholeTests) {
    ScratchDirectory folder(std::string("Results") + GetParam().name);
    const std::string results = (folder / "results.csv").string();
    std::string stood = results::csvHeader();
    for (int i = 0; i < 100000; ++i) {
        stood += "2026-12-24T10:50:58+00:00,Ann,final," + std::to_string(i / 10 + 1) + "," +
                 std::to_string(i % 10 + 1) + ",cat,kat,wrong,\r\n";
    }
    std::ofstream(results, std::ios::binary) << stood;
    {
        // The first test of the escapes script, then forty retests.
        const std::string script = readWholeFile(std::string(QUILLABEE_TEST_DATA) + "/results/escapes.keys");
        const std::size_t retest = script.find("\n\n1\n");
        const std::size_t next = script.find("\n\n1\n", retest + 1);
        std::ofstream keys(folder / "keys");
        keys << script.substr(0, retest + 1);
        for (int i = 0; i < 40; ++i) {
            keys << script.substr(retest + 1, next + 1 - retest);
        }
        keys << "\n0\n";
    }
    const std::string said = (folder / "said").string();
    const pid_t child =
        startGame({"--headless", "--keys", (folder / "keys").string(), "--results", results}, said);
    ASSERT_GE(child, 0);
    // Once the first test is added: the next additions follow at once.
    ASSERT_EQ(waitForGame(
                  child, [&] { return fs::file_size(results) != stood.size(); },
                  "a test added to the results", said),
              "");
    ::kill(child, GetParam().signal);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    const std::string kept = readWholeFile(results);
    EXPECT_TRUE(kept.starts_with(stood)) << "the rows that stood were changed";
    const std::vector<results::ResultRow> rows = results::parseWholeRows(kept, results).rows;
    ASSERT_GT(rows.size(), 100000u);
    EXPECT_EQ(rows.size() % 10, 0u) << "a test kept in part";
    EXPECT_EQ(rows.back().place, 10);
}

INSTANTIATE_TEST_SUITE_P(Hardening, ResultsAppendStopped,
                         ::testing::Values(SignalCase{"SIGKILL", SIGKILL, 0}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) {
                             return std::string(info.param.name);
                         });

// Whether the process is asleep in the system (the headless game sleeps only while it waits for
// the results file's lock: its clock is virtual).
bool asleep(pid_t process) {
    const std::string call = readWholeFile("/proc/" + std::to_string(process) + "/syscall");
    const std::string number = call.substr(0, call.find(' '));
    return number == std::to_string(SYS_clock_nanosleep) || number == std::to_string(SYS_nanosleep);
}

// A stop signal while the game waits for another program's lock on the results file: the wait
// ends at once, the test is told as not kept, the game ends with the signal's status, and the
// file is as it stood.
TEST(ResultsLockWait, AStopSignalEndsTheWait) {
    ScratchDirectory folder("ResultsLockWait");
    const std::string results = (folder / "results.csv").string();
    const std::string stood =
        results::csvHeader() + "2026-12-24T10:50:58+00:00,Ann,final,1,1,cat,kat,wrong,\r\n";
    std::ofstream(results, std::ios::binary) << stood;
    const int other = ::open(results.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(other, F_OFD_SETLK, &lock), 0);
    const std::string said = (folder / "said").string();
    const pid_t child =
        startGame({"--headless", "--keys", std::string(QUILLABEE_TEST_DATA) + "/results/escapes.keys",
                   "--results", results},
                  said);
    ASSERT_GE(child, 0);
    const std::string waited = waitForGame(
        child, [&] { return asleep(child); }, "a wait for the lock", said);
    ::kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(other);
    ASSERT_EQ(waited, "");
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 143);
    EXPECT_NE(
        readWholeFile(said).find("/results.csv: stopped while waiting for another program to add to it"),
        std::string::npos)
        << readWholeFile(said);
    fs::remove(said);
    EXPECT_EQ(readWholeFile(results), stood);
}

} // namespace
} // namespace quillabee::testing
