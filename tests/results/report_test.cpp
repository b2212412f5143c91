#include "results/readable_dates.h"
#include "results/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillabee::results {
namespace {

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
    EXPECT_NE(html.find("\xEF\xBF\xBD[31m&lt;img src=x&gt;"), std::string::npos);
    EXPECT_NE(html.find("list a&quot;b&lt;c&gt;.txt"), std::string::npos);
    EXPECT_NE(html.find("content=\"default-src 'none'; style-src 'unsafe-inline'\""), std::string::npos);
    EXPECT_NE(html.find("@media print"), std::string::npos);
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
    EXPECT_EQ(reportSummary(rows), "2 pupils; most missed in the class: dog (3 of 3), sun (1 of 1)\n"
                                   "Ann: 3 tests on 2026-12-24; last final 9 of 10\n"
                                   "  most missed: dog (3 of 3)\n"
                                   "Ben: 1 test on 2026-12-24; last final 9 of 10\n"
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
        EXPECT_NE(html.find("<tr><td>dog</td><td class=\"marks\">" + wrongMark + rightMark +
                            "</td><td class=\"number\">1 of 2</td><td>box 2, due now</td></tr>"),
                  std::string::npos);
        EXPECT_NE(html.find("2 tests, from Sunday 1 March 2026 to Monday 2 March 2026."), std::string::npos);
        EXPECT_NE(html.find("Final test, Sunday 1 March 2026, 23:00"), std::string::npos)
            << "the last test is the one that ended last";
    }
}

} // namespace
} // namespace quillabee::results

namespace quillabee::results {
namespace {

TEST(ReportDates, ReadAsAPersonReadsThem) {
    EXPECT_EQ(readableDate("2027-01-11"), "Monday 11 January 2027");
    EXPECT_EQ(readableDate("2027-02-01"), "Monday 1 February 2027");
    EXPECT_EQ(readableDate("2024-02-29"), "Thursday 29 February 2024");
    EXPECT_EQ(readableDate("1969-12-31"), "Wednesday 31 December 1969");
    EXPECT_EQ(readableTime("2027-01-11T17:01:27+00:00"), "Monday 11 January 2027, 17:01");
    EXPECT_EQ(readableTime("2027-01-11T07:05:00-05:30"), "Monday 11 January 2027, 07:05");
    EXPECT_EQ(shortDate("2027-09-28"), "28 Sep");
    EXPECT_EQ(readableDate("not a date"), "not a date");
}

// The chart's points stand by when their tests ended, every label stays inside the picture, and
// the legend names only the kinds of test there are.
TEST(ReportChart, SpacesTestsByDateAndKeepsLabelsInside) {
    std::vector<ResultRow> rows;
    for (const char* day : {"2027-01-11", "2027-01-12", "2027-01-19"}) {
        for (int place = 1; place <= 10; ++place) {
            rows.push_back(ResultRow{.endedAt = std::string(day) + "T17:01:27+00:00",
                                     .name = "Ann",
                                     .mode = "final",
                                     .test = 1,
                                     .place = place,
                                     .word = "cat",
                                     .typed = "cat",
                                     .right = true,
                                     .list = ""});
        }
    }
    const std::string html = reportHtml(rows, "2027-01-20");
    const std::string svg = html.substr(html.find("<svg"), html.find("</svg>") - html.find("<svg"));
    std::vector<double> points;
    std::vector<double> labels;
    for (std::size_t at = svg.find("<circle data-score="); at != std::string::npos;
         at = svg.find("<circle data-score=", at + 1)) {
        points.push_back(std::stod(svg.substr(svg.find("cx=\"", at) + 4)));
    }
    for (std::size_t at = svg.find("text-anchor=\"middle\""); at != std::string::npos;
         at = svg.find("text-anchor=\"middle\"", at + 1)) {
        const std::size_t x = svg.rfind("<text x=\"", at) + 9;
        labels.push_back(std::stod(svg.substr(x)));
    }
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[2] - points[1], 7 * (points[1] - points[0]), 0.5) << "a week is seven days' room";
    ASSERT_EQ(labels.size(), 3u);
    for (double x : labels) {
        EXPECT_GE(x - 20, 0);   // half of "19 Jan" at 11 px
        EXPECT_LE(x + 20, 640); // the picture's width
    }
    EXPECT_NE(svg.find(">19 Jan</text>"), std::string::npos);
    EXPECT_EQ(svg.find("practice test"), std::string::npos);
    EXPECT_EQ(svg.find("unseen test"), std::string::npos);
    EXPECT_NE(svg.find("final test"), std::string::npos);
    EXPECT_NE(html.find("3 tests, from Monday 11 January 2027 to Tuesday 19 January 2027."),
              std::string::npos);
    EXPECT_NE(html.find("Final test, Tuesday 19 January 2027, 17:01"), std::string::npos);
    EXPECT_EQ(html.find("of its run"), std::string::npos);
}

} // namespace
} // namespace quillabee::results
