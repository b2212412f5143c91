// quillabee-report on folders of results, and the results through LibreOffice and Gnumeric:
// the spreadsheet it writes shows every answer as typed, and a CSV file saved again by a
// spreadsheet is read right or its changed row is named.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "results/results_csv.h"
#include "support/run_program.h"

namespace quillabee::testing {
namespace {

void write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// One test of ten answers, `typed` for the words in the same order, judged as the game does.
std::vector<results::ResultRow> testOf(const std::string& name, const std::string& endedAt,
                                       const std::vector<std::string>& words,
                                       const std::vector<std::string>& typed) {
    std::vector<results::ResultRow> rows;
    for (std::size_t k = 0; k < words.size(); ++k) {
        rows.push_back(results::ResultRow{.endedAt = endedAt,
                                          .name = name,
                                          .mode = "final",
                                          .test = 1,
                                          .place = static_cast<int>(k + 1),
                                          .word = words[k],
                                          .typed = typed[k],
                                          .right = words[k] == typed[k],
                                          .list = "week 1.txt"});
    }
    return rows;
}

const std::vector<std::string> kWords = {"3/4",        "0012", "1e5", "TRUE", "=1+1",
                                         "Zo\xC3\xAB", "cat",  "dog", "sun",  "fish"};
const std::vector<std::string> kTyped = {"3/4",        "0012", "1e5", "TRUE", "=1+1",
                                         "Zo\xC3\xAB", "0012", "dog", "sun",  "fsh"};

TEST(ReportFolder, AFolderIsAClassAndAPupilInSeveralFilesIsOne) {
    ScratchDirectory folder("ReportFolder");
    std::filesystem::create_directory(folder / "class");
    const std::vector<std::string> words = {"cat",  "dog",  "sun",  "fish", "tree",
                                            "bird", "cake", "milk", "rain", "snow"};
    std::vector<std::string> typed = words;
    typed[0] = "kat";
    write(folder / "class" / "ann-monday.csv",
          results::newFileHeader() +
              results::csvRows(testOf("Ann", "2027-01-11T17:01:27+00:00", words, typed)));
    write(folder / "class" / "ann-tuesday.csv",
          results::newFileHeader() +
              results::csvRows(testOf(" ann", "2027-01-12T17:01:27+00:00", words, words)));
    write(folder / "class" / "ben.csv",
          results::csvHeader() + results::csvRows(testOf("Ben", "2027-01-12T09:00:00+00:00", words, typed)));
    write(folder / "class" / "register.csv", "name,class\r\nAnn,4\r\n");
    std::filesystem::create_directory(folder / "class" / "last-year");
    write(folder / "class" / "last-year" / "cy.csv",
          results::csvHeader() + results::csvRows(testOf("Cy", "2026-01-12T09:00:00+00:00", words, words)));

    const std::string out = (folder / "r.html").string();
    ProgramRun report = runBuiltProgram("quillabee-report",
                                        "'" + (folder / "class").string() + "' --date 2027-01-13 --out '" +
                                            out + "' --xlsx '" + (folder / "r.xlsx").string() + "'");
    ASSERT_EQ(report.exitCode, 0) << report.errors;
    EXPECT_TRUE(report.out.starts_with("2 pupils; most missed in the class: cat (2 of 3)\n"
                                       "ann: 2 tests"))
        << report.out;
    EXPECT_EQ(report.out.find("Cy"), std::string::npos) << "a folder inside is not looked into";
    EXPECT_NE(report.errors.find("passed over "), std::string::npos);
    EXPECT_NE(report.errors.find("register.csv: its first line is not the results header"),
              std::string::npos);
    EXPECT_TRUE(readWholeFile(folder / "r.xlsx").starts_with("PK")) << "an .xlsx is a zip file";

    // The same folder twice is the same tests twice: the order of the files makes no other report.
    ProgramRun empty = runBuiltProgram("quillabee-report", "'" + (folder / "class" / "last-year").string() +
                                                               "/..' --date 2027-01-13 --out '" + out + "'");
    EXPECT_EQ(empty.exitCode, 0) << empty.errors;
    std::filesystem::remove(folder / "class" / "ann-monday.csv");
    std::filesystem::remove(folder / "class" / "ann-tuesday.csv");
    std::filesystem::remove(folder / "class" / "ben.csv");
    ProgramRun none =
        runBuiltProgram("quillabee-report", "'" + (folder / "class").string() + "' --out '" + out + "'");
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_NE(none.errors.find("it holds no results file"), std::string::npos) << none.errors;
}

bool have(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A spreadsheet's conversion of `from` to the CSV `to` (UTF-8, commas, double quotes).
// LibreOffice gets a profile of its own in the scratch folder; each waits at most five minutes.
void convert(const std::string& tool, const ScratchDirectory& folder, const std::string& from,
             const std::string& to, bool utf8Import = true) {
    std::string command;
    if (tool == "soffice") {
        const std::string outDir = (folder / "lo").string();
        command = "cd '" + folder.path().string() + "' && timeout 300 soffice -env:UserInstallation=file://" +
                  (folder / "profile").string() + " --headless " +
                  (utf8Import ? "--infilter=CSV:44,34,76 " : "") +
                  "--convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir '" + outDir + "' '" +
                  from + "' >/dev/null 2>&1 && mv '" + outDir + "/" +
                  std::filesystem::path(from).stem().string() + ".csv' '" + to + "'";
    } else {
        command = "timeout 300 ssconvert '" + from + "' '" + to + "' >/dev/null 2>&1";
    }
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(ReportFolder, SpreadsheetsReadWhatWasWritten) {
    if (!have("soffice") || !have("ssconvert")) {
        GTEST_SKIP() << "LibreOffice (libreoffice-calc-nogui) and Gnumeric (gnumeric) are needed";
    }
    ScratchDirectory folder("ReportSpreadsheets");
    const std::vector<results::ResultRow> rows =
        testOf("Zo\xC3\xAB Gro\xC3\x9F", "2027-01-11T17:01:27+00:00", kWords, kTyped);
    const std::string csv = (folder / "zoe.csv").string();
    write(csv, results::newFileHeader() + results::csvRows(rows));
    ProgramRun report =
        runBuiltProgram("quillabee-report", "'" + csv + "' --out '" + (folder / "r.html").string() +
                                                "' --xlsx '" + (folder / "zoe.xlsx").string() + "'");
    ASSERT_EQ(report.exitCode, 0) << report.errors;

    // The spreadsheet file shows every answer and the name as typed, in both.
    for (const std::string tool : {"soffice", "ssconvert"}) {
        const std::string shown = (folder / (tool + "-xlsx.csv")).string();
        convert(tool, folder, (folder / "zoe.xlsx").string(), shown);
        const std::string text = readWholeFile(shown);
        EXPECT_NE(text.find("Zo\xC3\xAB Gro\xC3\x9F"), std::string::npos) << tool << "\n" << text;
        for (std::size_t k = 0; k < kWords.size(); ++k) {
            const std::string cells =
                "," + kWords[k] + "," + kTyped[k] + "," + (kWords[k] == kTyped[k] ? "right" : "wrong");
            EXPECT_NE(text.find(cells), std::string::npos) << tool << ": " << cells << "\n" << text;
        }
    }

    // The CSV through LibreOffice with its UTF-8 import: saved again, it reads as it was written.
    const std::string saved = (folder / "saved.csv").string();
    convert("soffice", folder, csv, saved);
    const std::vector<results::ResultRow> read = results::parseResults(readWholeFile(saved), "saved.csv");
    ASSERT_EQ(read.size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(read[k].name, rows[k].name);
        EXPECT_EQ(read[k].word, rows[k].word);
        EXPECT_EQ(read[k].typed, rows[k].typed);
    }
    // Its conversion without that import reads the text as Latin-1, byte-order mark and all:
    // the first line is then no header, and the file is refused, not read with changed names.
    convert("soffice", folder, csv, saved, false);
    try {
        results::parseResults(readWholeFile(saved), "saved.csv");
        ADD_FAILURE() << "read\n" << readWholeFile(saved);
    } catch (const results::ResultsFileError& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("saved.csv:1: not a results file")) << error.what();
    }
    // Gnumeric takes the marks away: what it kept as typed reads right; a TRUE it wrote back
    // cannot be told from one it made, and its row is named.
    const std::string gnumeric = (folder / "gnumeric.csv").string();
    convert("ssconvert", folder, csv, gnumeric);
    try {
        results::parseResults(readWholeFile(gnumeric), "gnumeric.csv");
        ADD_FAILURE() << "read\n" << readWholeFile(gnumeric);
    } catch (const results::ResultsFileError& error) {
        EXPECT_TRUE(
            std::string(error.what()).starts_with("gnumeric.csv:5: the word TRUE is not marked as text"))
            << error.what();
    }
    // A file without the marks (as made before they were written): what LibreOffice made of
    // 3/4, 0012 and 1e5 is refused, with the line, and never reported as missed words.
    std::string unmarked = results::csvHeader();
    for (results::ResultRow row : rows) {
        // An unmarked TRUE is refused as a spreadsheet's; a pupil's true was written so.
        row.word = row.word == "TRUE" ? "true" : row.word;
        row.typed = row.typed == "TRUE" ? "true" : row.typed;
        unmarked += row.endedAt + "," + row.name + ",final,1," + std::to_string(row.place) + "," +
                    (row.word == "=1+1" ? "'=1+1" : row.word) + "," +
                    (row.typed == "=1+1" ? "'=1+1" : row.typed) + "," + (row.right ? "right" : "wrong") +
                    ",week 1.txt\r\n";
    }
    const std::string old = (folder / "old.csv").string();
    write(old, unmarked);
    ASSERT_NO_THROW(results::parseResults(unmarked, "old.csv"));
    for (const std::string tool : {"soffice", "ssconvert"}) {
        const std::string saved = (folder / (tool + "-old.csv")).string();
        convert(tool, folder, old, saved);
        ProgramRun changed = runBuiltProgram("quillabee-report",
                                             "'" + saved + "' --out '" + (folder / "r.html").string() + "'");
        EXPECT_EQ(changed.exitCode, 2) << tool;
        EXPECT_NE(changed.errors.find("-old.csv:2: the word "), std::string::npos)
            << tool << ": " << changed.errors;
    }
}

} // namespace
} // namespace quillabee::testing
