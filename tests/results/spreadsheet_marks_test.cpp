#include "results/spreadsheet_marks.h"

#include <gtest/gtest.h>

#include <string>

#include "results/results_csv.h"

namespace quillabee::results {
namespace {

// What the writer marks: whatever a spreadsheet may take for a number, a date or a truth value.
TEST(SpreadsheetMarks, MarkWhatASpreadsheetWouldTakeForANumber) {
    for (const char* field : {"0012", "3/4", "1e5", "12", " 7", "TRUE", "true", "False", ".5", "$5", "(3)",
                              "€9", "£2", "50%", "1 1/2", "17:01"}) {
        EXPECT_TRUE(mayBeTakenForNumber(field)) << field;
    }
    for (const char* field : {"", "cat", "Zoë", "week 3.txt", "cats2", "truer", "=1+1", "a.5"}) {
        EXPECT_FALSE(mayBeTakenForNumber(field)) << field;
    }
}

// What the reader takes for a spreadsheet's writing: the numbers, dates, times and truth values
// LibreOffice and Gnumeric write back, and not what a pupil typed that they keep as it was.
TEST(SpreadsheetMarks, TellWhatASpreadsheetWroteBack) {
    for (const char* field : {"12", "100000", "1.00E+05", "0.75", "03/04/27", "2027/03/04", "4.3.2027",
                              "2027-03-04", "03/04/27 17:01", "17:01", "17:01:27", "TRUE", "FALSE", "50%"}) {
        EXPECT_TRUE(looksSpreadsheetMade(field)) << field;
    }
    for (const char* field : {"0012", "1e5", "3/4", "true", "cat", "", "1/2/3/4", "12a", "7:1", "=1+1"}) {
        EXPECT_FALSE(looksSpreadsheetMade(field)) << field;
    }
}

TEST(SpreadsheetMarks, AResultAgreesWithItsWordAndAnswerUnderItsRule) {
    EXPECT_TRUE(resultAgrees("cat", "cat", true, false));
    EXPECT_TRUE(resultAgrees("cat", "kat", false, false));
    EXPECT_TRUE(resultAgrees("Cat", "cat", false, false)); // capitals counted
    EXPECT_TRUE(resultAgrees("Cat", "cat", true, true));   // or not
    EXPECT_TRUE(resultAgrees("\xC3\x84pfel", "\xC3\xA4pfel", true, true));
    EXPECT_FALSE(resultAgrees("Cat", "cat", true, false));
    EXPECT_FALSE(resultAgrees("Cat", "cat", false, true));
    EXPECT_FALSE(resultAgrees("cat", "cat", false, false));
    EXPECT_FALSE(resultAgrees("cat", "kat", true, true));
    EXPECT_FALSE(resultAgrees("0012", "12", true, false));
    EXPECT_FALSE(resultAgrees("Zo\xC3\xAB", "Zoe", true, true));
}

// A file a spreadsheet saved again: a changed row is refused with its line; the marks it kept
// read back as written.
TEST(SpreadsheetMarks, AChangedRowIsNamedWithItsLine) {
    const std::string header = csvHeader();
    const std::string row = "2027-01-11T17:01:27+00:00,Zo\xC3\xAB,final,1,";
    struct Case {
        std::string rows;
        std::string message; // empty: read
    };
    const Case cases[] = {
        {row + "1,'0012,'0012,right,\r\n", ""},
        {row + "1,0012,0012,right,\r\n", ""},
        {row + "1,cat,cat,right,\r\n" + row + "2,12,12,right,\r\n",
         "z.csv:3: the word 12 is not marked as text, as Quillabee marks it: a spreadsheet has changed this "
         "row "
         "(it turns 0012 into 12, 1e5 into 100000, 3/4 into a date); use the file as Quillabee wrote it"},
        {row + "3,cat,1.00E+05,wrong,\r\n", "z.csv:2: the typed 1.00E+05 is not marked as text"},
        {row + "3,cat,'03/04/27,wrong,\r\n", ""},
        {row + "3,cat,03/04/27,wrong,\r\n", "z.csv:2: the typed 03/04/27 is not marked as text"},
        {"2027-01-11T17:01:27+00:00,TRUE,final,1,1,cat,cat,right,\r\n",
         "z.csv:2: the name TRUE is not marked"},
        {row + "1,cat,cat,right,12\r\n", "z.csv:2: the list 12 is not marked"},
        {row + "4,cat,kat,right,\r\n", "z.csv:2: the result right does not agree with the word and the "
                                       "answer typed: this row has been changed"},
        {row + "4,cat,cat,wrong,\r\n", "z.csv:2: the result wrong does not agree"},
    };
    for (const Case& test : cases) {
        try {
            parseResults(header + test.rows, "z.csv");
            EXPECT_EQ(test.message, "") << test.rows;
        } catch (const ResultsFileError& error) {
            EXPECT_NE(test.message, "") << error.what();
            EXPECT_TRUE(std::string(error.what()).starts_with(test.message)) << error.what();
        }
    }
}

} // namespace
} // namespace quillabee::results
