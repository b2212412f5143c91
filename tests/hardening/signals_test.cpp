// A signal to a running headless game that writes dumps and a sound log: it ends cleanly
// with the status of its signal, and every file it leaves is whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>

#include "hardening/drill.h"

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
    const std::string program = programDirectory() + "/quillabee";
    const std::string keys = (folder / "keys").string();
    const std::string dumps = (folder / "dumps").string();
    const std::string soundLog = (folder / "sound.log").string();
    const std::string said = (folder / "said").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int errors = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(errors, 2);
        ::execl(program.c_str(), program.c_str(), "--headless", "--keys", keys.c_str(), "--dump",
                dumps.c_str(), "--sound-log", soundLog.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Well into the game, in the middle of its dumps; a game that never gets there is stopped
    // after a generous while.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(folder / "dumps" / "0020.png")) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the game ended before the signal";
        if (std::chrono::steady_clock::now() >= giveUp) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "no dumps/0020.png after 60 s; the game was killed. It said: " << readWholeFile(said);
        }
        ::usleep(1000);
    }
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

} // namespace
} // namespace quillabee::testing
