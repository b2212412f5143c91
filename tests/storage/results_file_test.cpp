// The results file on disk: its header, additions at its end that leave every whole test that
// stood, a row cut short left out and cut away, the limit, and the lock shared with other games.
#include "storage/results_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/file_error.h"
#include "platform/write_faults.h"
#include "support/run_program.h"

namespace quillabee::testing {
namespace {

namespace fs = std::filesystem;
using host::AtomicFileFaults;
using host::FileError;
using host::WriteFault;
using host::WriteStep;
using results::ResultRow;
using storage::ResultsFile;

const std::string kHeader = "ended,name,mode,test,place,word,typed,result,list\r\n";

// A test of ten words, as the game adds it.
std::vector<ResultRow> testOf(const std::string& name, int test) {
    std::vector<ResultRow> rows;
    for (int place = 1; place <= 10; ++place) {
        rows.push_back(ResultRow{.endedAt = "2026-12-24T10:50:58+00:00",
                                 .name = name,
                                 .mode = "final",
                                 .test = test,
                                 .place = place,
                                 .word = "word" + std::to_string(place),
                                 .typed = "typed, \"with\" quotes",
                                 .right = place % 2 == 0,
                                 .list = "week.txt"});
    }
    return rows;
}

std::string csvOf(const std::vector<ResultRow>& rows) {
    return results::csvRows(rows);
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// While it lives, every writer of this process meets `fault` at `step`.
class InjectedFault {
public:
    InjectedFault(WriteStep step, WriteFault fault)
        : before_(host::setAtomicFileFaults(AtomicFileFaults{
              [step, fault](WriteStep at, const fs::path&) { return at == step ? fault : WriteFault{}; }})) {}
    ~InjectedFault() { host::setAtomicFileFaults(before_); }
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;

private:
    AtomicFileFaults before_;
};

TEST(ResultsFile, AMissingOrEmptyFileGetsTheHeaderAtOnceAndTestsAfterIt) {
    ScratchDirectory scratch("results-header");
    for (const std::string& stood : {std::string(), std::string("\r\n\r\n")}) {
        const fs::path path = scratch / "r.csv";
        fs::remove(path);
        if (!stood.empty()) {
            writeFile(path, stood);
        }
        ResultsFile file(path.string());
        EXPECT_EQ(readWholeFile(path), stood + kHeader);
        file.append(testOf("Ann", 1));
        EXPECT_EQ(readWholeFile(path), stood + kHeader + csvOf(testOf("Ann", 1)));
        EXPECT_EQ(storage::readResultsFile(path.string()).size(), 10u);
    }
}

// What stood is never written again: a byte-order mark, odd line ends and quoting stay as
// they were, and the new rows follow.
TEST(ResultsFile, AnAdditionLeavesWhatStoodByteForByte) {
    ScratchDirectory scratch("results-stood");
    const fs::path path = scratch / "r.csv";
    const std::string stood =
        "\xEF\xBB\xBF" + kHeader + "\"2026-12-24T10:50:58+00:00\",Ann,final,1,1,cat,kat,wrong,\n";
    writeFile(path, stood);
    ResultsFile file(path.string());
    EXPECT_EQ(file.takeRows().size(), 1u);
    file.append(testOf("Ann", 1));
    file.append(testOf("Ann", 2));
    EXPECT_EQ(readWholeFile(path), stood + csvOf(testOf("Ann", 1)) + csvOf(testOf("Ann", 2)));
}

// Another game adding to the same file between this one's additions: each sees what the
// other added, and no test is lost; a file put in its place is read again whole.
TEST(ResultsFile, TwoGamesOnOneFileKeepBothTheirTests) {
    ScratchDirectory scratch("results-two");
    const fs::path path = scratch / "r.csv";
    ResultsFile ann(path.string());
    ResultsFile ben(path.string());
    ann.append(testOf("Ann", 1));
    ben.append(testOf("Ben", 1));
    ann.append(testOf("Ann", 2));
    EXPECT_EQ(readWholeFile(path),
              kHeader + csvOf(testOf("Ann", 1)) + csvOf(testOf("Ben", 1)) + csvOf(testOf("Ann", 2)));

    // A teacher puts a shorter file in its place (another inode); a cut row at its end.
    const std::string replaced = kHeader + csvOf(testOf("Cy", 1)) + "2026-12-24T10:50:58+00:00,Cy,fi";
    writeFile(scratch / "new.csv", replaced);
    fs::rename(scratch / "new.csv", path);
    ben.append(testOf("Ben", 2));
    EXPECT_EQ(readWholeFile(path), kHeader + csvOf(testOf("Cy", 1)) + csvOf(testOf("Ben", 2)));
}

// The first test judged without regard to capitals gives a file of nine columns the judged
// column: the rows that stood keep their nine fields (judged exactly), the new ones have ten,
// and a game that had the file open before adds to the new file, not the one it replaced.
TEST(ResultsFile, TheFirstCapitalsFreeTestGivesTheFileTheJudgedColumn) {
    ScratchDirectory scratch("results-judged");
    const fs::path path = scratch / "r.csv";
    ResultsFile ann(path.string());
    ResultsFile ben(path.string());
    ann.append(testOf("Ann", 1));
    std::vector<ResultRow> free = testOf("Ben", 1);
    for (ResultRow& row : free) {
        row.capitalsFree = true;
    }
    ben.append(free);
    ann.append(testOf("Ann", 2));
    const std::string judgedHeader = "ended,name,mode,test,place,word,typed,result,list,judged\r\n";
    EXPECT_EQ(readWholeFile(path), judgedHeader + csvOf(testOf("Ann", 1)) + results::csvRows(free, true) +
                                       results::csvRows(testOf("Ann", 2), true));
    const std::vector<ResultRow> read = ResultsFile(path.string()).takeRows();
    ASSERT_EQ(read.size(), 30u);
    EXPECT_FALSE(read[0].capitalsFree);
    EXPECT_TRUE(read[10].capitalsFree);
    EXPECT_FALSE(read[20].capitalsFree);
}

// A game stopped in the middle of an addition (kill -9, the power cut) leaves a row cut short
// at the end; readers leave it out, and the next addition cuts it away before its own rows.
struct CutCase {
    const char* name;
    std::string cut;
    int line; // where the row cut short begins
};

void PrintTo(const CutCase& cutCase, std::ostream* out) {
    *out << cutCase.name;
}

class CutRow : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutRow, IsLeftOutAndCutAwayByTheNextAddition) {
    ScratchDirectory scratch("results-cut");
    const fs::path path = scratch / "r.csv";
    const std::string whole = kHeader + csvOf(testOf("Ann", 1));
    writeFile(path, whole + GetParam().cut);
    int cutShort = 0;
    EXPECT_EQ(storage::readResultsFile(path.string(), &cutShort).size(), 10u);
    EXPECT_EQ(cutShort, GetParam().line);
    ResultsFile file(path.string());
    EXPECT_EQ(file.takeRows().size(), 10u);
    ASSERT_EQ(file.notices().size(), 1u);
    EXPECT_NE(
        file.notices()[0].find("r.csv:" + std::to_string(GetParam().line) + ": its last row is cut short"),
        std::string::npos)
        << file.notices()[0];
    file.append(testOf("Ben", 1));
    EXPECT_EQ(readWholeFile(path), whole + csvOf(testOf("Ben", 1)));
    EXPECT_EQ(results::parseResults(readWholeFile(path), "r.csv").size(), 20u);
}

INSTANTIATE_TEST_SUITE_P(
    ResultsFile, CutRow,
    ::testing::Values(
        CutCase{"InAField", "2026-12-24T10:50:58+00:00,Ann,fin", 12},
        CutCase{"BeforeItsLineEnd", "2026-12-24T10:50:58+00:00,Ann,final,2,1,cat,cat,right,", 12},
        // Longer than the rows that follow it, so that writing over it is not enough.
        CutCase{"ALongOne", "2026-12-24T10:50:58+00:00,Ann,final,2,1,cat," + std::string(3000, 'k'), 12},
        CutCase{"InsideQuotesOverALineEnd", "2026-12-24T10:50:58+00:00,Ann,final,2,1,\"a\r\nb", 12},
        // Half of the two bytes of ö: not UTF-8, but cut away with the row.
        CutCase{"InTheMiddleOfALetter", "2026-12-24T10:50:58+00:00,J\xC3", 12}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

// A fault at each step of an addition (a full disk part way through the rows, a disk error at
// the write or at the flush): the test is not kept, the file is as it was byte for byte, and
// the next addition is whole after it.
struct FaultCase {
    const char* name;
    WriteStep step;
    WriteFault fault;
};

void PrintTo(const FaultCase& faultCase, std::ostream* out) {
    *out << faultCase.name;
}

class AdditionFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(AdditionFault, LeavesEveryWholeTestThatStood) {
    ScratchDirectory scratch("results-fault");
    const fs::path path = scratch / "r.csv";
    ResultsFile file(path.string());
    file.append(testOf("Ann", 1));
    const std::string stood = readWholeFile(path);
    {
        InjectedFault fault(GetParam().step, GetParam().fault);
        EXPECT_THROW(file.append(testOf("Ann", 2)), FileError);
    }
    EXPECT_EQ(readWholeFile(path), stood);
    file.append(testOf("Ann", 3));
    EXPECT_EQ(readWholeFile(path), stood + csvOf(testOf("Ann", 3)));
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1)
        << "nothing but the file";
}

INSTANTIATE_TEST_SUITE_P(
    ResultsFile, AdditionFault,
    ::testing::Values(FaultCase{"AFullDiskAfterHalfARow", WriteStep::Write, {ENOSPC, 37}},
                      FaultCase{"AFullDiskAfterSomeRows", WriteStep::Write, {ENOSPC, 300}},
                      FaultCase{"AWriteError", WriteStep::Write, {EIO, 0}},
                      FaultCase{"AFlushError", WriteStep::Sync, {EIO, 0}}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// A file system that offers no locks: said at start, and the tests are still added.
TEST(ResultsFile, AFileThatCannotBeLockedIsToldAndStillAddedTo) {
    ScratchDirectory scratch("results-nolock");
    const fs::path path = scratch / "r.csv";
    InjectedFault fault(WriteStep::Lock, WriteFault{ENOLCK, 0});
    ResultsFile file(path.string());
    ASSERT_EQ(file.notices().size(), 1u);
    EXPECT_NE(file.notices()[0].find("cannot be locked (No locks available): another game adding a test to "
                                     "it at the same moment could lose one"),
              std::string::npos)
        << file.notices()[0];
    file.append(testOf("Ann", 1));
    EXPECT_EQ(readWholeFile(path), kHeader + csvOf(testOf("Ann", 1)));
}

// Another program holding the lock: the addition waits for it, and gives up, with a message,
// once its wait runs out.
TEST(ResultsFile, AnAdditionWaitsForTheLockAndGivesUpAfterItsWait) {
    ScratchDirectory scratch("results-lock");
    const fs::path path = scratch / "r.csv";
    ResultsFile file(path.string(), std::chrono::milliseconds(300));
    const int other = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(other, F_OFD_SETLK, &lock), 0);
    try {
        file.append(testOf("Ann", 1));
        ADD_FAILURE() << "added while another held the lock";
    } catch (const FileError& error) {
        EXPECT_EQ(error.reason(), "another program held it locked for more than 300 ms");
    }
    EXPECT_EQ(readWholeFile(path), kHeader);

    // Let go a little later: the addition waited and is whole.
    std::thread letGo([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::close(other);
    });
    file.append(testOf("Ann", 1));
    letGo.join();
    EXPECT_EQ(readWholeFile(path), kHeader + csvOf(testOf("Ann", 1)));
}

// The file is never written past what the programs read: near the limit it is said at start,
// and a test that would pass it is refused with what to do, the file as it was.
TEST(ResultsFile, NeverPassesTheReadingLimit) {
    ScratchDirectory scratch("results-limit");
    const fs::path path = scratch / "r.csv";
    const std::string row = csvOf({testOf("Ann", 1)[0]});
    std::string stood = kHeader;
    while (stood.size() + row.size() <= results::kResultsLimitBytes - 500) {
        stood += row;
    }
    writeFile(path, stood);
    ResultsFile file(path.string());
    ASSERT_EQ(file.notices().size(), 1u);
    EXPECT_NE(file.notices()[0].find("of its limit of 16 MB: start a new results file"), std::string::npos)
        << file.notices()[0];
    try {
        file.append(testOf("Ann", 2));
        ADD_FAILURE() << "the limit was passed";
    } catch (const results::ResultsFileError& error) {
        EXPECT_NE(std::string(error.what())
                      .find("the test would take it past its limit of 16 MB; start a new "
                            "results file"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_EQ(readWholeFile(path), stood);
    file.append({testOf("Ann", 2)[0]});
    EXPECT_EQ(readWholeFile(path), stood + csvOf({testOf("Ann", 2)[0]}));
    EXPECT_NO_THROW(storage::readResultsFile(path.string()));
}

// A row the reader would refuse (a date past the year 9999) is never written.
TEST(ResultsFile, ARowThatWouldNotReadBackIsNotWritten) {
    ScratchDirectory scratch("results-year");
    const fs::path path = scratch / "r.csv";
    ResultsFile file(path.string());
    std::vector<ResultRow> rows = testOf("Ann", 1);
    rows.back().endedAt = "10000-01-01T00:00:05+00:00";
    EXPECT_THROW(file.append(rows), results::ResultsFileError);
    EXPECT_EQ(readWholeFile(path), kHeader);
}

} // namespace
} // namespace quillabee::testing
