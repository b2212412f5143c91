/*
 * Checks the ZIP writer from outside: the CRC against known values, and a whole archive by letting
 * Python unpack it. The archive and a small script go into a scratch folder, runTool starts
 * python3 on them, and the exit code and printed lines tell whether names, sizes and bytes
 * survived.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "package/run_tool.h"
#include "package/zip_writer.h"
#include "support/temporary_folder.h"

namespace quillabee::package {
namespace {

TEST(ZipWriter, Crc32OfKnownTexts) {
    EXPECT_EQ(crc32(""), 0x00000000U);
    EXPECT_EQ(crc32("123456789"), 0xCBF43926U); // the check value of CRC-32/ISO-HDLC
    EXPECT_EQ(crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339U);
}

// Python's zipfile reads the archive back and checks every entry's CRC (testzip), the names
// (UTF-8 among them) and the bytes, also of an empty file and one with every byte value.
TEST(ZipWriter, ArchiveReadsBackWithPythonsZipfile) {
    testing::ScratchDirectory scratch("zip_writer");
    std::string allBytes;
    // An int counter, because a char could not hold 256 and the loop would not end.
    for (int i = 0; i < 256; ++i) {
        allBytes += static_cast<char>(i);
    }
    const std::vector<ZipEntry> entries = {{"imsmanifest.xml", "<manifest/>\n"},
                                           {"empty.txt", ""},
                                           {"folder/bytes.bin", allBytes},
                                           {"\xc3\xa9t\xc3\xa9.txt", "summer"}};
    {
        // Binary mode keeps the bytes as they are. The block closes the stream, so the archive is
        // fully on disk before Python opens it.
        std::ofstream out(scratch / "made.zip", std::ios::binary);
        out << zipArchive(entries);
    }
    // For each entry it prints name, compression type, size and content. The 256-byte file prints
    // True, and `or` then skips decode(), which would fail on bytes that are not UTF-8.
    const std::string script =
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "assert z.testzip() is None\n"
        "for i in z.infolist():\n"
        "    d = z.read(i)\n"
        "    print(i.filename, i.compress_type, len(d), d == bytes(range(256)) or d.decode())\n";
    {
        std::ofstream out(scratch / "check.py");
        out << script;
    }
    // The command line goes through a shell, so the paths stand in single quotes.
    const testing::ProgramRun run = testing::runTool(
        "python3", "'" + (scratch / "check.py").string() + "' '" + (scratch / "made.zip").string() + "'");
    // A failed assert in the script also ends in a nonzero code, and its message is in run.errors.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Type 0 means stored without compression. The manifest's 12 bytes include its own line feed,
    // and print adds another, hence the blank line; the empty file leaves just the space before
    // its missing content.
    EXPECT_EQ(run.out, "imsmanifest.xml 0 12 <manifest/>\n\n"
                       "empty.txt 0 0 \n"
                       "folder/bytes.bin 0 256 True\n"
                       "\xc3\xa9t\xc3\xa9.txt 0 6 summer\n");
}

TEST(ZipWriter, SameFilesMakeTheSameArchive) {
    // Equal entries must give equal bytes, so nothing that changes from call to call may enter the
    // archive.
    const std::vector<ZipEntry> entries = {{"index.html", "<!doctype html>"}};
    EXPECT_EQ(zipArchive(entries), zipArchive(entries));
}

} // namespace
} // namespace quillabee::package
