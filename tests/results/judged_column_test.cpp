/*
 * Pins down, as exact text, what withRowsAdded makes of a results file of nine or ten columns, and
 * which rows parseResults accepts under each header. The expected files are put together from the
 * constants below, so a change to a column must be made in the headers, the rows and row() alike.
 * All of it works on strings, and no file is written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/results_csv.h"

namespace quillabee::results {
namespace {

const std::string kOldHeader = "ended,name,mode,test,place,word,typed,result,list\r\n";
const std::string kNewHeader = "ended,name,mode,test,place,word,typed,result,list,judged\r\n";
// Nine fields, the last of them an empty list, hence the comma before the line end.
const std::string kOldRow = "2026-12-24T10:50:58+01:00,Ann,final,1,1,cat,cat,right,\r\n";

// One flag sets both the rule and the verdict: Cat typed for cat is right only when capitals are
// free.
ResultRow row(bool capitalsFree) {
    return ResultRow{.endedAt = "2026-12-25T09:00:00+01:00",
                     .name = "Ann",
                     .mode = "final",
                     .test = 1,
                     .place = 2,
                     .word = "cat",
                     .typed = "Cat",
                     .right = capitalsFree,
                     .list = "",
                     .capitalsFree = capitalsFree};
}

// These lines have no line end, so a test can append either the end or a tenth field. The closing
// comma belongs to the empty list.
const std::string kExactLine = "2026-12-25T09:00:00+01:00,Ann,final,1,2,cat,Cat,wrong,";
const std::string kFreeLine = "2026-12-25T09:00:00+01:00,Ann,final,1,2,cat,Cat,right,";

// What a file becomes with a row added: rows judged exactly keep a file of nine columns as it
// always was; the first capitals-free row gives it the header of ten, and the rows that stood
// keep their nine fields.
TEST(JudgedColumn, AFileGainsItWithItsFirstCapitalsFreeRow) {
    struct Case {
        const char* what;
        std::string before;
        bool capitalsFree;
        std::string after;
    };
    // An exact row says so only under the header of ten. A byte-order mark and LF ends already in
    // the file stay, while the added row ends in CRLF. The mark is a literal of its own because
    // the e of ended would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"new, exact", "", false, kOldHeader + kExactLine + "\r\n"},
        {"new, capitals free", "", true, kNewHeader + kFreeLine + ",capitals-free\r\n"},
        {"old, exact", kOldHeader + kOldRow, false, kOldHeader + kOldRow + kExactLine + "\r\n"},
        {"old, capitals free", kOldHeader + kOldRow, true,
         kNewHeader + kOldRow + kFreeLine + ",capitals-free\r\n"},
        {"new header, exact", kNewHeader + kOldRow, false, kNewHeader + kOldRow + kExactLine + ",exact\r\n"},
        {"old with a mark, LF ends",
         "\xEF\xBB\xBF"
         "ended,name,mode,test,place,word,typed,result,list\n",
         true,
         "\xEF\xBB\xBF"
         "ended,name,mode,test,place,word,typed,result,list,judged\n" +
             kFreeLine + ",capitals-free\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string after = withRowsAdded(c.before, {row(c.capitalsFree)});
        EXPECT_EQ(after, c.after);
        // And it reads back, each row with the rule that judged it.
        std::vector<ResultRow> read = parseResults(after, "r.csv");
        // back() and front() below need at least one row.
        ASSERT_FALSE(read.empty());
        EXPECT_EQ(read.back().capitalsFree, c.capitalsFree);
        EXPECT_EQ(read.back().right, c.capitalsFree);
        // With more than one row, the first is the old row of nine fields, which must read as
        // judged exactly. In a file that held no rows, the first is the added row itself, so the
        // size excuses it.
        EXPECT_FALSE(read.front().capitalsFree && read.size() > 1);
    }
}

TEST(JudgedColumn, ReadersTakeBothHeadersAndRefuseWhatNeitherAllows) {
    EXPECT_EQ(parseResults(kOldHeader + kOldRow, "r.csv").size(), 1U);
    // A row of nine fields is allowed under the header of ten, since older rows are kept as they
    // stood.
    EXPECT_EQ(parseResults(kNewHeader + kOldRow, "r.csv").size(), 1U);
    // Refused in turn: ten fields under nine columns, an unknown rule, eleven fields, and a tenth
    // column by another name.
    EXPECT_THROW(parseResults(kOldHeader + kFreeLine + ",capitals-free\r\n", "r.csv"), ResultsFileError);
    EXPECT_THROW(parseResults(kNewHeader + kFreeLine + ",loose\r\n", "r.csv"), ResultsFileError);
    EXPECT_THROW(parseResults(kNewHeader + kFreeLine + ",exact,x\r\n", "r.csv"), ResultsFileError);
    EXPECT_THROW(parseResults("ended,name,mode,test,place,word,typed,result,list,rule\r\n", "r.csv"),
                 ResultsFileError);
}

} // namespace
} // namespace quillabee::results
