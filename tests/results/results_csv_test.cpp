/*
 * Checks the results file format in both directions, and the table the report fills from such
 * files. Rows written by csvRows are compared byte for byte, then put behind the header and read
 * back with parseResults. Two parameterised suites run one test body over many inputs: texts that
 * need quoting or a guard, and damaged files that must be refused with an exact message. The last
 * case feeds whole files to ResultsTable and checks that a refused one leaves no rows behind.
 */
#include "results/results_csv.h"
#include "results/results_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillabee::results {
namespace {

// Ends with its own line break, so rows can be appended to it directly.
const std::string kHeader = "ended,name,mode,test,place,word,typed,result,list\r\n";

// The answer is marked wrong even when word and typed are equal, as they are in CsvField. That
// shows the result column is carried through the file and not worked out again from the two texts.
ResultRow rowWith(std::string name, std::string word, std::string typed) {
    return ResultRow{.endedAt = "2026-12-24T10:50:58+01:00",
                     .name = std::move(name),
                     .mode = "practice",
                     .test = 2,
                     .place = 7,
                     .word = std::move(word),
                     .typed = std::move(typed),
                     .right = false,
                     .list = "week 3.txt"};
}

struct Escape {
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // letters, digits or underscores.
    const char* what;
    std::string text;
    std::string field; // as the file holds it
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Escape. It makes the case's name stand for the parameter in test output.
void PrintTo(const Escape& escape, std::ostream* out) {
    *out << escape.what;
}

class CsvField : public ::testing::TestWithParam<Escape> {};

// The same text as name, word and answer: written as RFC 4180 and a spreadsheet want it, and
// read back as it was.
TEST_P(CsvField, IsWrittenSafelyAndReadBack) {
    const Escape& escape = GetParam();
    const ResultRow row = rowWith(escape.text, escape.text, escape.text);
    const std::string line = csvRows({row});
    EXPECT_EQ(line, "2026-12-24T10:50:58+01:00," + escape.field + ",practice,2,7," + escape.field + "," +
                        escape.field + ",wrong,week 3.txt\r\n");
    // csvRows writes no header, and the reader refuses rows without one, so it is put in front
    // here.
    const std::vector<ResultRow> read = parseResults(kHeader + line, "r.csv");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, escape.text);
    EXPECT_EQ(read[0].word, escape.text);
    EXPECT_EQ(read[0].typed, escape.text);
    EXPECT_EQ(read[0].endedAt, row.endedAt);
    EXPECT_EQ(read[0].mode, "practice");
    EXPECT_EQ(read[0].test, 2);
    EXPECT_EQ(read[0].place, 7);
    EXPECT_FALSE(read[0].right);
    EXPECT_EQ(read[0].list, "week 3.txt");
}

// A text starting with =, +, -, @ or a tab gets an apostrophe in front, which reading takes off
// again. A text that already starts with an apostrophe gets one more, so 'tis is stored as ''tis;
// stored bare, it would come back as tis. The guard goes inside the quotes when both are needed,
// and an = further into the text needs none.
INSTANTIATE_TEST_SUITE_P(
    Results, CsvField,
    ::testing::Values(Escape{"Plain", "Ann", "Ann"}, Escape{"Markup", "<script>&amp;", "<script>&amp;"},
                      Escape{"Comma", "a,b", "\"a,b\""}, Escape{"Quotes", "say \"hi\"", "\"say \"\"hi\"\"\""},
                      Escape{"QuoteAndAmpersand", "\"&", "\"\"\"&\""},
                      Escape{"LineBreaks", "one\r\ntwo\nthree", "\"one\r\ntwo\nthree\""},
                      Escape{"Formula", "=1+2", "'=1+2"}, Escape{"Plus", "+x", "'+x"},
                      Escape{"Minus", "-1", "'-1"}, Escape{"At", "@SUM(A1)", "'@SUM(A1)"},
                      Escape{"Tab", "\tx", "'\tx"}, Escape{"Apostrophe", "'tis", "''tis"},
                      Escape{"FormulaWithComma", "=A1,B1", "\"'=A1,B1\""}, Escape{"Empty", "", ""},
                      Escape{"NotAtTheFront", "a=b-c", "a=b-c"},
                      Escape{"NonAscii", "Ça brûle ß ♥", "Ça brûle ß ♥"}),
    [](const ::testing::TestParamInfo<Escape>& info) { return std::string(info.param.what); });

TEST(ResultsCsv, ReadsEveryLineEndAndAByteOrderMark) {
    const std::string row = "2026-01-05T09:00:00Z,Bo,final,1,1,cat,cat,right,";
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        // The byte order mark is a literal of its own because a hex escape takes in as many hex
        // digits as follow: joined to the header, \xBF would swallow the e and d of ended. The
        // doubled line end further on makes a blank line, which must not count as a row.
        const std::string text = "\xEF\xBB\xBF"
                                 "ended,name,mode,test,place,word,typed,result,list" +
                                 end + row + end + end + row + end;
        const std::vector<ResultRow> rows = parseResults(text, "r.csv");
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1].endedAt, "2026-01-05T09:00:00Z");
        EXPECT_TRUE(rows[1].right);
        EXPECT_EQ(rows[1].list, "");
    }
    // A wholly empty file is accepted as holding no rows, although it lacks the header that any
    // other text must start with.
    EXPECT_TRUE(parseResults("", "r.csv").empty());
    EXPECT_TRUE(parseResults(kHeader, "r.csv").empty());
}

struct Broken {
    const char* what;
    std::string text;
    std::string message;
};

void PrintTo(const Broken& broken, std::ostream* out) {
    *out << broken.what;
}

class BrokenResults : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenResults, AreRefusedNamingTheLine) {
    const Broken& broken = GetParam();
    try {
        parseResults(broken.text, "pupil.csv");
        // Reached only when the text was accepted. An exception of another type passes the handler
        // below and fails the test too.
        FAIL() << "read";
    } catch (const ResultsFileError& error) {
        EXPECT_EQ(std::string(error.what()), broken.message);
    }
}

// A valid row with its line end; putting it before a bad row moves the line number expected in the
// message down by one.
const std::string kRow = "2026-12-24T10:50:58+00:00,Ann,final,1,1,cat,kat,wrong,\r\n";

INSTANTIATE_TEST_SUITE_P(
    Results, BrokenResults,
    ::testing::Values(
        Broken{"AnotherHeader", "name,score\r\nAnn,3\r\n",
               "pupil.csv:1: not a results file: its first line is not the header "
               "ended,name,mode,test,place,word,typed,result,list"},
        Broken{"AnotherProgramsCsv", "ended,name,mode,test,place,word,typed,result\r\n",
               "pupil.csv:1: not a results file: its first line is not the header "
               "ended,name,mode,test,place,word,typed,result,list"},
        Broken{"CutLastRow", kHeader + kRow + "2026-12-24T10:50:58+00:00,Ann,fin",
               "pupil.csv:3: the last row has no line end: the file is cut short"},
        Broken{"CutAfterAComma", kHeader + "2026-12-24T10:50:58+00:00,Ann,final,1,1,cat,kat,wrong,",
               "pupil.csv:2: the last row has no line end: the file is cut short"},
        Broken{"CutInsideQuotes", kHeader + kRow + kRow + "2026-12-24T10:50:58+00:00,\"Ann\r\n",
               "pupil.csv:4: a quoted field is not closed: the file is cut short"},
        Broken{"TooFewFields", kHeader + kRow + "2026-12-24T10:50:58+00:00,Ann,final,1,1,cat,kat\r\n",
               "pupil.csv:3: 7 fields, where a results row has 9"},
        Broken{"TooManyFields", kHeader + "2026-12-24T10:50:58+00:00,Ann,final,1,1,cat,kat,wrong,,x\r\n",
               "pupil.csv:2: 10 fields, where a results row has 9"},
        Broken{"LineNumbersCountBreaksInQuotes",
               kHeader +
                   "2026-12-24T10:50:58+00:00,\"A\r\nB\",final,1,1,cat,kat,"
                   "wrong,\r\n" +
                   "x\r\n",
               "pupil.csv:4: 1 fields, where a results row has 9"},
        Broken{"QuoteInsideAField", kHeader + "2026-12-24T10:50:58+00:00,A\"n,final,1,1,cat,kat,wrong,\r\n",
               "pupil.csv:2: a double quote in the middle of a field (a quoted field is quoted whole)"},
        Broken{"InvalidUtf8",
               kHeader + kRow + "2026-12-24T10:50:58+00:00,J\xF6rg,final,1,1,cat,kat,wrong,\r\n",
               "pupil.csv:3: not UTF-8 text"},
        Broken{"BadTime", kHeader + "yesterday,Ann,final,1,1,cat,kat,wrong,\r\n",
               "pupil.csv:2: the time a test ended is not a date and time such as 2026-12-24T10:50:58+01:00"},
        Broken{"NoSuchDay", kHeader + "2026-02-29T10:50:58+00:00,Ann,final,1,1,cat,kat,wrong,\r\n",
               "pupil.csv:2: the time a test ended is not a date and time such as 2026-12-24T10:50:58+01:00"},
        Broken{"BadMode", kHeader + "2026-12-24T10:50:58+00:00,Ann,exam,1,1,cat,kat,wrong,\r\n",
               "pupil.csv:2: the mode is not final, practice or unseen"},
        Broken{"PlaceOutOfRange", kHeader + "2026-12-24T10:50:58+00:00,Ann,final,1,11,cat,kat,wrong,\r\n",
               "pupil.csv:2: the place is not a number from 1 to 10"},
        Broken{"TestNotANumber", kHeader + "2026-12-24T10:50:58+00:00,Ann,final,one,1,cat,kat,wrong,\r\n",
               "pupil.csv:2: the test is not a number from 1 up"},
        Broken{"BadResult", kHeader + "2026-12-24T10:50:58+00:00,Ann,final,1,1,cat,kat,yes,\r\n",
               "pupil.csv:2: the result is not right or wrong"}),
    [](const ::testing::TestParamInfo<Broken>& info) { return std::string(info.param.what); });

// The report's table takes a file whole or not at all (the page adds files one by one and
// goes on after one it refuses), and keeps a text met twice once.
TEST(ResultsTable, TakesAFileWholeOrNotAtAllAndEachTextOnce) {
    ResultsTable table;
    table.addFile(kHeader + kRow +
                      "2026-12-24T11:00:00-05:30,\" ann\",practice,2,3,cat,'=cat,right,w.txt\r\n",
                  "one.csv");
    // The first row of this file is valid and only the second is short. Adding rows as they are
    // read would leave three in the table, not the two checked next.
    EXPECT_THROW(table.addFile(kHeader + kRow + "2026-12-24T10:50:58+00:00,Ann,final\r\n", "two.csv"),
                 ResultsFileError);
    ASSERT_EQ(table.rows().size(), 2u);
    const TableRow& first = table.rows()[0];
    const TableRow& second = table.rows()[1];
    // Both rows hold cat, and a text stored once gives them equal values here; text() turns such a
    // value back into the string.
    EXPECT_EQ(first.word, second.word);
    // The leading blank is kept, so the table does not tidy names when it stores them.
    EXPECT_EQ(table.text(second.name), " ann");
    EXPECT_EQ(table.text(second.typed), "=cat");
    EXPECT_EQ(second.mode, TestMode::Practice);
    EXPECT_EQ(second.test, 2);
    EXPECT_EQ(second.place, 3);
    EXPECT_TRUE(second.right);
    // 11:00 at UTC-05:30 is 16:30:00 in UTC, 5:39:02 after 10:50:58 in UTC.
    EXPECT_EQ(second.instant - first.instant, 5 * 3600 + 39 * 60 + 2);
    EXPECT_EQ(second.day, first.day);
}

} // namespace
} // namespace quillabee::results
