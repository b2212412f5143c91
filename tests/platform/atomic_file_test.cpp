/*
 * Drives the atomic writer against real files in scratch folders: links, FIFOs, read-only files,
 * long names, standard output, and faults set at single steps. Most tests write through refusal(),
 * which turns a FileError into its reason, and then compare the file's content and the number of
 * folder entries, so that a forgotten temporary file shows. Faults come from a hook that
 * setAtomicFileFaults installs for the whole process; a test puts the former hook back before it
 * checks anything. The last test covers GrowingFile, which writes in place, piece by piece.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include <fstream>

#include "platform/write_faults.h"
#include "support/run_program.h"

namespace quillabee::testing {
namespace {

namespace fs = std::filesystem;
using host::FileError;
using host::GrowingFile;
using host::StandardOutput;
using host::writeFileAtomically;

// Why writing `path` was refused, or nothing when it was written.
std::optional<std::string> refusal(const fs::path& path,
                                   StandardOutput standardOutput = StandardOutput::Refused) {
    try {
        // The content is the same for each call, so the tests recognise a successful write by
        // "new\n".
        writeFileAtomically(path, "new\n", standardOutput);
    } catch (const FileError& error) {
        return error.reason();
    }
    return std::nullopt;
}

// Counts hidden names too, which matters because temporary files start with a dot. Folders below
// are counted as one entry, not entered.
std::size_t entries(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(WriteTarget, ALinkIsFollowedAndStays) {
    ScratchDirectory scratch("target-link");
    fs::create_directory(scratch / "shared");
    std::ofstream(scratch / "shared" / "week.txt") << "old\n";
    // A relative target is resolved from the link's own folder, so these links work wherever the
    // scratch folder lies.
    fs::create_symlink("shared/week.txt", scratch / "link.txt");
    fs::create_symlink("link.txt", scratch / "link-to-link.txt");
    // The target does not exist yet: writing through the link must create it and not replace the
    // link.
    fs::create_symlink("shared/made.txt", scratch / "dangling.txt");
    EXPECT_FALSE(refusal(scratch / "link-to-link.txt"));
    EXPECT_FALSE(refusal(scratch / "dangling.txt"));
    EXPECT_TRUE(fs::is_symlink(scratch / "link.txt"));
    EXPECT_TRUE(fs::is_symlink(scratch / "link-to-link.txt"));
    EXPECT_TRUE(fs::is_symlink(scratch / "dangling.txt"));
    EXPECT_EQ(readWholeFile(scratch / "shared" / "week.txt"), "new\n");
    EXPECT_EQ(readWholeFile(scratch / "shared" / "made.txt"), "new\n");
    // The two are week.txt and made.txt.
    EXPECT_EQ(entries(scratch / "shared"), 2u) << "no temporary file left in the link's target folder";

    // A link to itself has no file at its end; the system's own message for that is passed on.
    fs::create_symlink("loop", scratch / "loop");
    EXPECT_EQ(refusal(scratch / "loop"), "Too many levels of symbolic links");
}

TEST(WriteTarget, AnythingButARegularFileIsRefusedAndLeftAsItWas) {
    ScratchDirectory scratch("target-kinds");
    fs::create_directory(scratch / "folder");
    // Opening a FIFO for writing normally waits for a reader, so a writer that opened it first
    // would hang this test.
    ASSERT_EQ(::mkfifo((scratch / "fifo").c_str(), 0666), 0);
    fs::create_symlink("fifo", scratch / "link-to-fifo");
    EXPECT_EQ(refusal(scratch / "folder"), "it is a folder");
    // Refused as what it is before anything would open it, so that no reader is waited for.
    EXPECT_EQ(refusal(scratch / "fifo"), "it is a FIFO, not a regular file");
    // Offering standard output changes nothing here, as this FIFO is not standard output.
    EXPECT_EQ(refusal(scratch / "link-to-fifo", StandardOutput::Offered), "it is a FIFO, not a regular file");
    EXPECT_TRUE(fs::is_fifo(scratch / "fifo"));
    EXPECT_TRUE(fs::is_symlink(scratch / "link-to-fifo"));
    // The folder, the FIFO and the link, with no temporary file beside them.
    EXPECT_EQ(entries(scratch.path()), 3u);
    try {
        writeFileAtomically(scratch / "fifo", "x");
        ADD_FAILURE() << "wrote a FIFO";
    } catch (const FileError& error) {
        // The full message is the general part from cannotWrite, a colon and the reason that
        // refusal() returns elsewhere.
        EXPECT_EQ(std::string(error.what()),
                  host::cannotWrite(scratch / "fifo") + ": it is a FIFO, not a regular file");
    }
}

TEST(WriteTarget, AFileTheUserMayNotWriteIsRefused) {
    // Root passes permission checks, so the refusal expected below would not come.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write any file; the drills try this as nobody";
    }
    ScratchDirectory scratch("target-read-only");
    std::ofstream(scratch / "ro.txt") << "old\n";
    // Renaming over a file needs write permission on its folder, not on the file. The refusal
    // therefore has to come from a look at the file itself.
    fs::permissions(scratch / "ro.txt", fs::perms::owner_read);
    EXPECT_EQ(refusal(scratch / "ro.txt"), "Permission denied");
    EXPECT_EQ(readWholeFile(scratch / "ro.txt"), "old\n");
}

TEST(WriteTarget, ANameAtTheSystemsLimitIsWritten) {
    ScratchDirectory scratch("target-long-name");
    // 255 bytes is the usual limit for one name. A temporary name built by adding to it would be
    // too long, so the writer has to shorten it.
    const std::string longest(255, 'n');
    EXPECT_FALSE(refusal(scratch / longest));
    EXPECT_EQ(readWholeFile(scratch / longest), "new\n");
    EXPECT_FALSE(refusal(scratch / longest)) << "and replaced";
    EXPECT_EQ(refusal(scratch / (longest + "n")), "File name too long");
    EXPECT_EQ(entries(scratch.path()), 1u);
}

// Standard output, where offered, is written through: a file that is standard output is
// written at its end rather than replaced under the reader.
TEST(WriteTarget, StandardOutputIsWrittenThroughWhereOffered) {
    ScratchDirectory scratch("target-standard-output");
    const fs::path file = scratch / "out.txt";
    std::ofstream(file) << "before\n";
    // Keeps the real standard output, so that it can be put back after the two writes.
    const int saved = ::dup(STDOUT_FILENO);
    const int output = ::open(file.c_str(), O_WRONLY | O_APPEND);
    // Stands before standard output is redirected: an early return from here leaves the test
    // program's output as it was.
    ASSERT_GE(output, 0);
    // The inode number tells a file written in place from one replaced by a rename, which would
    // have another number.
    struct stat before {};
    ::stat(file.c_str(), &before);
    ::dup2(output, STDOUT_FILENO);
    ::close(output);
    // No check may run until standard output is restored, since a failure message would land in
    // the file under test. The results wait in these two variables.
    std::optional<std::string> dash = refusal("-", StandardOutput::Offered);
    // The path is given by name this time and must be recognised as the file behind standard
    // output.
    std::optional<std::string> named = refusal(file, StandardOutput::Offered);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    EXPECT_FALSE(dash);
    EXPECT_FALSE(named);
    struct stat after {};
    ::stat(file.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino) << "not replaced";
    // Both writes were added after the old text: one through "-", one through the path.
    EXPECT_EQ(readWholeFile(file), "before\nnew\nnew\n");
}

// A fault at each step of a whole-or-nothing write (a full disk, a failing disk at the flush,
// a rename refused): the file that stood is as it was, and no temporary file is left.
struct WriteFaultCase {
    const char* name;
    // The hook below returns the fault at this step alone; the other steps run normally.
    host::WriteStep step;
    host::WriteFault fault;
};

// GoogleTest finds this by its name and argument type, and shows the case's name in failures in
// place of its raw bytes.
void PrintTo(const WriteFaultCase& faultCase, std::ostream* out) {
    *out << faultCase.name;
}

class AtomicFileFault : public ::testing::TestWithParam<WriteFaultCase> {};

TEST_P(AtomicFileFault, LeavesTheFileAsItWas) {
    ScratchDirectory scratch("atomic-fault");
    std::ofstream(scratch / "f.txt") << "old\n";
    const WriteFaultCase faultCase = GetParam();
    // The former hook is kept. The case is captured by value, so the hook does not depend on this
    // function's local variable.
    const host::AtomicFileFaults before =
        host::setAtomicFileFaults({[faultCase](host::WriteStep step, const fs::path&) {
            // A default WriteFault lets the step go ahead.
            return step == faultCase.step ? faultCase.fault : host::WriteFault{};
        }});
    const std::optional<std::string> why = refusal(scratch / "f.txt");
    // Put back before the checks, and before the second write below, which must succeed.
    host::setAtomicFileFaults(before);
    // The reason has to be the system's text for the very error that was set, for example that of
    // ENOSPC for the full disk.
    EXPECT_EQ(why, std::strerror(faultCase.fault.error));
    EXPECT_EQ(readWholeFile(scratch / "f.txt"), "old\n");
    EXPECT_EQ(entries(scratch.path()), 1u) << "a temporary file left";
    // The failed write must not stand in the way of a later one.
    EXPECT_FALSE(refusal(scratch / "f.txt"));
    EXPECT_EQ(readWholeFile(scratch / "f.txt"), "new\n");
}

// The names become part of the test names, so they may hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    AtomicFile, AtomicFileFault,
    ::testing::Values(WriteFaultCase{"AFullDisk", host::WriteStep::Write, {ENOSPC, 2}},
                      WriteFaultCase{"AFlushError", host::WriteStep::Sync, {EIO, 0}},
                      WriteFaultCase{"ARenameRefused", host::WriteStep::Rename, {EPERM, 0}}),
    [](const ::testing::TestParamInfo<WriteFaultCase>& info) { return std::string(info.param.name); });

// This machine's name as temporary names hold it: '.' and anything but letters, digits and
// '-' as '_'.
std::string machine() {
    // Zero-filled, with the last byte kept out of the call, so the name ends in a zero even when
    // it was cut.
    char buffer[256] = {};
    ::gethostname(buffer, sizeof buffer - 1);
    std::string name = buffer;
    for (char& c : name) {
        // A host "lab.pc-3" becomes "lab_pc-3": dots separate the parts of a temporary name, so
        // none may stay inside this one. The cast is needed because isalnum is undefined for
        // negative values.
        c = std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
    }
    return name;
}

// A process that has ended.
pid_t endedProcess() {
    // The child leaves by _exit, which skips exit handlers and does not flush the test program's
    // buffers a second time. The wait removes its zombie, which would otherwise still count as an
    // existing process.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// The temporary file says which machine and which process made it; the next write of that
// file removes those that ended processes of this machine left (a kill -9 in the middle of a
// write), and leaves a running process's, another machine's and another file's.
TEST(AtomicFile, TheTemporaryNameSaysWhoMadeItAndStaleOnesAreRemoved) {
    ScratchDirectory scratch("atomic-stale");
    std::string seen;
    // The hook runs at each step but notes names at the rename alone, when the temporary file is
    // complete and still has its own name.
    const host::AtomicFileFaults before =
        host::setAtomicFileFaults({[&seen, &scratch](host::WriteStep step, const fs::path&) {
            for (const fs::directory_entry& entry : fs::directory_iterator(scratch.path())) {
                seen += step == host::WriteStep::Rename ? entry.path().filename().string() + "\n" : "";
            }
            return host::WriteFault{};
        }});
    // There is no f.txt yet, so the temporary file is the one entry the hook can see at the
    // rename.
    EXPECT_FALSE(refusal(scratch / "f.txt"));
    host::setAtomicFileFaults(before);
    EXPECT_EQ(seen.substr(0, seen.find('-')), ".f.txt." + machine() + "." + std::to_string(::getpid()));

    const std::string ended = std::to_string(endedProcess());
    const std::string longest(255, 'n');
    const std::string tail = "." + machine() + "." + ended + "-0.tmp";
    // The flag says whether the name must be gone after the writes. The number after the dash does
    // not matter, but file, machine, ended process and leading dot all have to match.
    const std::vector<std::pair<std::string, bool>> temporaries = {
        {".f.txt." + machine() + "." + ended + "-0.tmp", true},
        {".f.txt." + machine() + "." + ended + "-17.tmp", true},
        {"." + longest.substr(0, 254 - tail.size()) + tail, true},                     // the name cut to fit
        {".f.txt." + machine() + "." + std::to_string(::getppid()) + "-0.tmp", false}, // running
        {".f.txt.another-machine." + ended + "-0.tmp", false},
        {".g.txt." + machine() + "." + ended + "-0.tmp", false},
        {".f.txt." + ended + "-0.tmp", false}, // no machine named
        {"f.txt." + machine() + "." + ended + "-0.tmp", false},
    };
    for (const auto& [name, stale] : temporaries) {
        std::ofstream(scratch / name) << "half";
    }
    // Two writes, because each one clears the leftovers of its own file: the first those of f.txt,
    // the second those of the long name.
    EXPECT_FALSE(refusal(scratch / "f.txt"));
    EXPECT_FALSE(refusal(scratch / longest));
    for (const auto& [name, stale] : temporaries) {
        EXPECT_EQ(fs::exists(scratch / name), !stale) << name;
    }
}

// A growing file (the sound log) that cannot take a piece ends at the last whole one.
TEST(GrowingFileWrite, AFailedPieceLeavesOnlyWholeOnesAndSaysWhy) {
    ScratchDirectory scratch("growing-file");
    std::ofstream(scratch / "s.log") << "an old log\n";
    GrowingFile log(scratch / "s.log");
    EXPECT_EQ(readWholeFile(scratch / "s.log"), "") << "emptied at the start";
    log.write("line 1\n");
    std::string why;
    try {
        // The log holds 7 bytes and the next piece would make 14. Under a limit of 10 the system
        // may still take 3 of them, and these must not remain. The limit ends with the try block,
        // before the log is read.
        FileSizeLimit tiny(10);
        log.write("line 2\n");
    } catch (const FileError& error) {
        why = error.reason();
    }
    // Had the write succeeded, `why` would still be empty and fail here.
    EXPECT_EQ(why, "File too large");
    EXPECT_EQ(readWholeFile(scratch / "s.log"), "line 1\n");
}

} // namespace
} // namespace quillabee::testing
