/*
 * Checks the page built by reportHtml and the text built by reportSummary against result rows made
 * in memory. Each case starts from one ten-word test, redated or given a right first answer where
 * needed, and appends the rows of several tests to one vector to make a longer history. The cases
 * cover escaping, grouping by name and ordering by time.
 */
#include "results/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillabee::results {
namespace {

// Place 1 carries the word and answer of interest and places 2 to 10 are cat answered right, so
// the test scores 9 of 10. Place 1 counts as a miss whatever was typed, so a caller wanting a
// right answer there must set it afterwards, as dogTest does.
std::vector<ResultRow> testOf(const std::string& name, const std::string& word, const std::string& typed) {
    std::vector<ResultRow> rows;
    for (int place = 1; place <= 10; ++place) {
        rows.push_back(ResultRow{.endedAt = "2026-12-24T10:50:58+01:00",
                                 .name = name,
                                 .mode = "final",
                                 .test = 1,
                                 .place = place,
                                 .word = place == 1 ? word : "cat",
                                 .typed = place == 1 ? typed : "cat",
                                 .right = place != 1,
                                 .list = "a\"b<c>.txt"});
    }
    return rows;
}

// Whatever a results file holds shows as text: no tag, attribute or reference of its own
// reaches the page, and the page runs and fetches nothing.
TEST(Report, ShowsEveryTextAsText) {
    const std::string html =
        reportHtml(testOf("Zo\xC3\xAB \"Z\" 'q' &", "</td><script>alert(1)</script>", "\x1b[31m<img src=x>"),
                   "2026-12-24");
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<img"), std::string::npos);
    EXPECT_EQ(html.find('\x1b'), std::string::npos);
    EXPECT_NE(html.find("<h2>Zo\xC3\xAB &quot;Z&quot; &#39;q&#39; &amp;</h2>"), std::string::npos);
    EXPECT_NE(html.find("&lt;/td&gt;&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    // The control byte 0x1b is expected as U+FFFD, the replacement character, while the printable
    // [31m after it stays.
    EXPECT_NE(html.find("\xEF\xBF\xBD[31m&lt;img src=x&gt;"), std::string::npos);
    EXPECT_NE(html.find("list a&quot;b&lt;c&gt;.txt"), std::string::npos);
    EXPECT_NE(html.find("content=\"default-src 'none'; style-src 'unsafe-inline'\""), std::string::npos);
    EXPECT_NE(html.find("@media print"), std::string::npos);
    // The typed text leaves src=x visible on the page, so the search includes the opening quote to
    // match only a quoted attribute.
    for (const char* fetching : {"src=\"", "href=\"http", "url(", "@import"}) {
        EXPECT_EQ(html.find(fetching), std::string::npos) << fetching;
    }
}

TEST(Report, TellsPupilsApartByTheirNamesIgnoringCapitalsAndBlanks) {
    std::vector<ResultRow> rows = testOf("Ann", "dog", "dgo");
    for (const ResultRow& row : testOf(" ANN ", "dog", "dgo")) {
        rows.push_back(row);
    }
    for (const ResultRow& row : testOf("Ann\xC2\xA0", "dog", "dgo")) { // a no-break space typed after
        rows.push_back(row);
    }
    for (const ResultRow& row : testOf("Ben", "sun", "son")) {
        rows.push_back(row);
    }
    // The three spellings of Ann make one pupil, yet stay three tests although they share a time
    // and a test number. Cat is not listed as missed because none of its 36 answers is wrong.
    EXPECT_EQ(reportSummary(rows), "2 pupils; most missed in the class: dog (3 of 3), sun (1 of 1)\n"
                                   "Ann: 3 tests from 2026-12-24 to 2026-12-24; last final 9 of 10\n"
                                   "  most missed: dog (3 of 3)\n"
                                   "Ben: 1 test from 2026-12-24 to 2026-12-24; last final 9 of 10\n"
                                   "  most missed: sun (1 of 1)\n");
    EXPECT_EQ(reportSummary({}), "no tests\n");
}

std::vector<ResultRow> dogTest(const std::string& endedAt, bool right) {
    std::vector<ResultRow> rows = testOf("Ann", "dog", right ? "dog" : "dgo");
    for (ResultRow& row : rows) {
        row.endedAt = endedAt;
    }
    rows.front().right = right;
    return rows;
}

// A miss at 08:00 in UTC+10 and then, nine hours later, a right answer at 23:00 in UTC on the
// day before by the dates as written: the tries, the box and the days all tell that order,
// whichever order the file holds the tests in.
TEST(Report, PutsAnswersInTheOrderOfTheirInstantsAndDaysByTheDatesAsWritten) {
    // In UTC the miss falls at 22:00 on 1 March and the right answer at 23:00, one hour later,
    // while their written dates run the other way.
    const std::vector<ResultRow> miss = dogTest("2026-03-02T08:00:00+10:00", false);
    const std::vector<ResultRow> right = dogTest("2026-03-01T23:00:00+00:00", true);
    std::vector<ResultRow> asPlayed = miss;
    asPlayed.insert(asPlayed.end(), right.begin(), right.end());
    std::vector<ResultRow> joined = right;
    joined.insert(joined.end(), miss.begin(), miss.end());
    for (const std::vector<ResultRow>& rows : {asPlayed, joined}) {
        EXPECT_EQ(reportSummary(rows), "Ann: 2 tests from 2026-03-01 to 2026-03-02; last final 10 of 10\n"
                                       "  most missed: dog (1 of 2)\n");
        const std::string html = reportHtml(rows, "2026-03-02");
        const std::string wrongMark = "<span class=\"wrong\" title=\"wrong\">\xE2\x9C\x97</span>";
        const std::string rightMark = "<span class=\"right\" title=\"right\">\xE2\x9C\x93</span>";
        // The miss leaves dog in box 1 and the later right answer lifts it to box 2, due one day
        // after 2026-03-01 and so due on 2026-03-02. With the order reversed, the miss would come
        // last and leave it in box 1.
        EXPECT_NE(html.find("<tr><td>dog</td><td class=\"marks\">" + wrongMark + rightMark +
                            "</td><td class=\"number\">1 of 2</td><td>box 2, due now</td></tr>"),
                  std::string::npos);
        EXPECT_NE(html.find("2 tests, from 2026-03-01 to 2026-03-02."), std::string::npos);
        EXPECT_NE(html.find("final test 1 of its run, 2026-03-01T23:00:00+00:00"), std::string::npos)
            << "the last test is the one that ended last";
    }
}

} // namespace
} // namespace quillabee::results
