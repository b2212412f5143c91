/*
 * Fills scratch folders with small files and checks which of them resultsFilesIn and
 * resultsFilesOf accept as results files. The first takes one folder and returns the accepted
 * paths beside a list of reasons for what it passed over. The second takes a mix of files and
 * folders, and adds its reasons to a list the caller owns. Rows are built from the header
 * functions of results_csv.h, so the accepted files follow its header wording.
 */
#include "storage/results_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "results/results_csv.h"
#include "support/run_program.h"

namespace quillabee::storage {
namespace {

using testing::ScratchDirectory;

// The stream is a temporary, closed at the end of the statement, so the bytes can be read back by
// the next line.
void write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The results files of a folder: each .csv directly in it whose first line is the header
// (with or without the byte-order mark), by name; the others are passed over, saying why.
TEST(ResultsFolder, TakesTheResultsFilesDirectlyInItByName) {
    ScratchDirectory folder("ResultsFolder");
    const std::string row = "2027-01-11T17:01:27+00:00,Ann,final,1,1,cat,cat,right,\r\n";
    write(folder / "ben.csv", results::csvHeader() + row);
    write(folder / "ann.csv", results::newFileHeader() + row);
    // A header with no rows under it is enough, and the ending counts in capitals too.
    write(folder / "Cy.CSV", results::newFileHeader());
    write(folder / "marks.csv", "name,score\r\nAnn,3\r\n");
    write(folder / "empty.csv", "");
    write(folder / "notes.txt", results::csvHeader());
    std::filesystem::create_directory(folder / "old");
    write(folder / "old" / "dan.csv", results::csvHeader() + row);
    // A folder named like a results file must be reported, not opened.
    std::filesystem::create_directory(folder / "folder.csv");

    const FolderOfResults found = resultsFilesIn(folder.path().string());
    const std::string at = folder.path().string() + "/";
    // Names sort by byte value, so the capital C (0x43) comes before a (0x61).
    EXPECT_EQ(found.files, (std::vector<std::string>{at + "Cy.CSV", at + "ann.csv", at + "ben.csv"}));
    // Only names ending in .csv earn a reason: notes.txt and the folder old are left out silently.
    ASSERT_EQ(found.passedOver.size(), 3u);
    EXPECT_NE(found.passedOver[0].find("empty.csv: its first line is not the results header"),
              std::string::npos);
    EXPECT_NE(found.passedOver[1].find("folder.csv: not a regular file"), std::string::npos);
    EXPECT_NE(found.passedOver[2].find("marks.csv: its first line is not the results header"),
              std::string::npos);

    // Files and folders among the arguments, in their order; a file is kept as given.
    std::vector<std::string> passedOver;
    // The same file reached twice, by its own path and through its folder, is listed twice.
    EXPECT_EQ(resultsFilesOf({(folder / "old" / "dan.csv").string(), (folder / "old").string()}, passedOver),
              (std::vector<std::string>{at + "old/dan.csv", at + "old/dan.csv"}));
    EXPECT_TRUE(passedOver.empty());
}

TEST(ResultsFolder, AFolderWithoutResultsIsRefused) {
    ScratchDirectory folder("ResultsFolderEmpty");
    write(folder / "marks.csv", "name,score\r\n");
    std::vector<std::string> passedOver;
    try {
        resultsFilesOf({folder.path().string()}, passedOver);
        FAIL() << "taken";
    } catch (const results::ResultsFileError& error) {
        EXPECT_NE(std::string(error.what()).find(": it holds no results file"), std::string::npos)
            << error.what();
    }
    // The list is filled before the refusal is thrown, so a caller can still show why marks.csv
    // did not count.
    EXPECT_EQ(passedOver.size(), 1u);
    EXPECT_THROW(resultsFilesIn((folder / "missing").string()), results::ResultsFileError);
}

} // namespace
} // namespace quillabee::storage
