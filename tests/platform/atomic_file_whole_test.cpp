// Files written whole or not at all, on a disk that fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/atomic_file.h"
#include "platform/file_error.h"
#include "support/run_program.h"

namespace quillabee::testing {
namespace {

namespace fs = std::filesystem;

// What the system said of a failed write, or nothing when it succeeded.
std::optional<std::string> failureOf(const fs::path& path, std::string_view content) {
    try {
        host::writeFileAtomically(path, content);
    } catch (const host::FileError& error) {
        return error.reason();
    }
    return std::nullopt;
}

TEST(WholeFile, AWriteThatFailsLeavesTheOldFileWholeAndNoTemporaryFile) {
    ScratchDirectory scratch("whole-file");
    std::ofstream(scratch / "list.txt") << "the old content\n";
    // A file size limit makes every write past it fail, as a full disk would.
    std::optional<std::string> why;
    {
        FileSizeLimit tiny(4);
        why = failureOf(scratch / "list.txt", "new content\n");
    }
    ASSERT_TRUE(why);
    EXPECT_EQ(*why, "File too large");
    EXPECT_EQ(readWholeFile(scratch / "list.txt"), "the old content\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1);

    EXPECT_FALSE(failureOf(scratch / "list.txt", "new content\n"));
    EXPECT_EQ(readWholeFile(scratch / "list.txt"), "new content\n");
    EXPECT_EQ(fs::status(scratch / "list.txt").permissions() & fs::perms::others_read,
              fs::perms::others_read);
}

// A file written over another keeps that one's permissions; a new one is readable by all.
TEST(WholeFile, AReplacedFileKeepsItsPermissions) {
    ScratchDirectory scratch("whole-file-mode");
    std::ofstream(scratch / "private.txt") << "old\n";
    fs::permissions(scratch / "private.txt", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(failureOf(scratch / "private.txt", "new\n"));
    EXPECT_EQ(readWholeFile(scratch / "private.txt"), "new\n");
    EXPECT_EQ(fs::status(scratch / "private.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(AtomicFile, LeavesTheFileThatStoodUntilCommittedAndNoTemporaryFile) {
    ScratchDirectory scratch("atomic");
    const fs::path& directory = scratch.path();
    host::writeFileAtomically(directory / "f.txt", "old\n");
    {
        host::AtomicFile file(directory / "f.txt");
        file.write("new, never finished");
        EXPECT_EQ(readWholeFile(directory / "f.txt"), "old\n");
    }
    EXPECT_EQ(readWholeFile(directory / "f.txt"), "old\n");
    {
        host::AtomicFile file(directory / "f.txt");
        file.write("new\n");
        file.commit();
    }
    EXPECT_EQ(readWholeFile(directory / "f.txt"), "new\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);
    EXPECT_THROW(host::writeFileAtomically(directory / "missing" / "f.txt", "x"), host::FileError);
}

} // namespace
} // namespace quillabee::testing
