// Headless games with --results, then quillabee-report on their files: the report's chart,
// most-missed words and histories are what the key scripts' answers make them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "results/results_csv.h"
#include "support/run_program.h"

namespace quillabee::testing {
namespace {

const std::string kData = QUILLABEE_TEST_DATA;

// The part of the report about one pupil: from their heading to the next section.
std::string sectionOf(const std::string& html, const std::string& heading) {
    const std::size_t start = html.find("<h2>" + heading + "</h2>");
    if (start == std::string::npos) {
        return "";
    }
    return html.substr(start, html.find("<section", start) - start);
}

// The marks of the chart's points in order: mode and score.
std::vector<std::string> chartPoints(const std::string& section) {
    const std::string score = "data-score=\"";
    const std::string mode = "\" class=\"point ";
    std::vector<std::string> points;
    for (std::size_t at = section.find(score); at != std::string::npos; at = section.find(score, at)) {
        at += score.size();
        const std::size_t scoreEnd = section.find('"', at);
        const std::size_t modeStart = scoreEnd + mode.size();
        if (section.compare(scoreEnd, mode.size(), mode) != 0) {
            points.push_back("?");
            continue;
        }
        points.push_back(section.substr(modeStart, section.find('"', modeStart) - modeStart) + " " +
                         section.substr(at, scoreEnd - at));
    }
    return points;
}

// Text without its tags, each cell's end as " | ".
std::string cellsText(std::string_view html) {
    std::string text;
    for (std::size_t at = 0; at < html.size();) {
        if (html.substr(at).starts_with("</td>")) {
            text += " | ";
        }
        if (html[at] == '<') {
            at = html.find('>', at) + 1;
        } else {
            text += html[at++];
        }
    }
    return text;
}

// The rows of a table as text: each cell's text (tags taken out) joined by " | ".
std::vector<std::string> tableRows(const std::string& section, const std::string& tableClass) {
    const std::size_t start = section.find("<table class=\"" + tableClass + "\">");
    const std::string table = section.substr(start, section.find("</table>", start) - start);
    std::vector<std::string> rows;
    for (std::size_t at = table.find("<tr>"); at != std::string::npos; at = table.find("<tr>", at)) {
        at += 4;
        const std::string_view row = std::string_view(table).substr(at, table.find("</tr>", at) - at);
        if (!row.starts_with("<th")) {
            const std::string text = cellsText(row);
            rows.push_back(text.substr(0, text.size() - 3));
        }
    }
    return rows;
}

// How many lines of the results file hold `rest` after a time on `date` (YYYY-MM-DDTHH:MM:SS
// is 19 characters).
int linesWith(const std::string& csv, const std::string& date, const std::string& rest) {
    int found = 0;
    for (std::size_t at = 0; at < csv.size();) {
        const std::size_t end = csv.find("\r\n", at);
        const std::string line = csv.substr(at, end - at);
        found += line.starts_with(date + "T") && line.size() > 19 && line.substr(19) == rest ? 1 : 0;
        at = end == std::string::npos ? csv.size() : end + 2;
    }
    return found;
}

TEST(ResultsRoundTrip, TheReportShowsWhatTheTestsWere) {
    ScratchDirectory folder("ResultsRoundTrip");
    const std::string al = (folder / "al.csv").string();
    const std::string ann = (folder / "ann.csv").string();
    // The same three tests on two days: practice all right; final "<scrip>" and "fsh";
    // final "&amp" and "tre".
    for (const char* date : {"2026-03-02", "2026-03-03"}) {
        ProgramRun game =
            runBuiltProgram("quillabee", "--headless --keys '" + kData + "/results/escapes.keys' --date " +
                                             date + " --results '" + al + "'");
        ASSERT_EQ(game.exitCode, 0) << game.errors;
    }
    // Practice all right; final "Dog"; final "son" and "tre".
    ProgramRun game = runBuiltProgram(
        "quillabee", "--headless --keys '" + kData +
                         "/reference/three-tests.keys' --date 2026-03-01 --results '" + ann + "'");
    ASSERT_EQ(game.exitCode, 0) << game.errors;

    const std::string csv = readWholeFile(al);
    // The times are the run's date and the virtual clock's time of day.
    EXPECT_TRUE(csv.starts_with("ended,name,mode,test,place,word,typed,result,list\r\n2026-03-02T"));
    EXPECT_EQ(linesWith(csv, "2026-03-02", "+00:00,Al <i>&,practice,1,1,<script>,<script>,right,"), 1);
    EXPECT_EQ(linesWith(csv, "2026-03-03", "+00:00,Al <i>&,final,3,2,&amp;,&amp,wrong,"), 1);
    EXPECT_NE(csv.find(",'=1+2,'=1+2,right,"), std::string::npos) << "a formula is kept as text";
    const std::vector<results::ResultRow> rows = results::parseResults(csv, al);
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_EQ(rows[2].word, "=1+2");

    ProgramRun report =
        runBuiltProgram("quillabee-report", "'" + al + "' '" + ann + "' --date 2026-03-03 --out '" +
                                                (folder / "report.html").string() + "'");
    ASSERT_EQ(report.exitCode, 0) << report.errors;
    EXPECT_EQ(report.out,
              "2 pupils; most missed in the class: tree (3 of 9), &amp; (2 of 6), <script> (2 of 6), "
              "fish (2 of 9), dog (1 of 3)\n"
              "Al <i>&: 6 tests from 2026-03-02 to 2026-03-03; last final 8 of 10\n"
              "  most missed: &amp; (2 of 6), <script> (2 of 6), fish (2 of 6), tree (2 of 6)\n"
              "Ann: 3 tests from 2026-03-01 to 2026-03-01; last final 8 of 10\n"
              "  most missed: dog (1 of 3), sun (1 of 3), tree (1 of 3)\n"
              "The report is in " +
                  (folder / "report.html").string() + "\n");
    const std::string html = readWholeFile(folder / "report.html");
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<i>"), std::string::npos);

    const std::string alSection = sectionOf(html, "Al &lt;i&gt;&amp;");
    ASSERT_NE(alSection, "");
    EXPECT_EQ(chartPoints(alSection), (std::vector<std::string>{"practice 10", "final 8", "final 8",
                                                                "practice 10", "final 8", "final 8"}));
    EXPECT_EQ(tableRows(alSection, "missed"),
              // Each misspelling as the game's review marks it: a dot for the missing letter and,
              // beneath (here run on as the cell's text), a ^ under it.
              (std::vector<std::string>{"&amp;amp; | 2 | 6 | &amp;amp∙    ^ ×2",
                                        "&lt;script&gt; | 2 | 6 | &lt;scrip∙&gt;      ^  ×2",
                                        "fish | 2 | 6 | f∙sh ^   ×2", "tree | 2 | 6 | tr∙e  ^  ×2"}));
    const std::vector<std::string> history = tableRows(alSection, "history");
    ASSERT_EQ(history.size(), 10u);
    // The last test's words in its order, each with its six tries, oldest first, and its box: a
    // word missed in its last final test is in box 1, due at once; one right in every final
    // test went up a box on each of the two days, to box 3, due three days after.
    EXPECT_TRUE(history[0].starts_with("&lt;script&gt; | ✓✗✓✓✗✓ | 4 of 6 | box ")) << history[0];
    EXPECT_EQ(history[1], "&amp;amp; | ✓✓✗✓✓✗ | 4 of 6 | box 1, due now");
    EXPECT_EQ(history[2], "=1+2 | ✓✓✓✓✓✓ | 6 of 6 | box 3, due on 2026-03-06");
    EXPECT_EQ(history[8], "tree | ✓✓✗✓✓✗ | 4 of 6 | box 1, due now");
    const std::vector<std::string> review = tableRows(alSection, "review");
    ASSERT_EQ(review.size(), 10u);
    EXPECT_EQ(review[1], "2 | &amp;amp; | &amp;amp | ✗ wrong");
    EXPECT_EQ(review[8], "9 | tree | tre | ✗ wrong");

    const std::string annSection = sectionOf(html, "Ann");
    EXPECT_EQ(chartPoints(annSection), (std::vector<std::string>{"practice 10", "final 9", "final 8"}));
    EXPECT_EQ(tableRows(annSection, "missed"),
              (std::vector<std::string>{"dog | 1 | 3 | Dog^   ×1", "sun | 1 | 3 | son ^  ×1",
                                        "tree | 1 | 3 | tr∙e  ^  ×1"}));

    // The class view comes first: each pupil's last score, and the words missed across the class.
    const std::string classView = html.substr(0, html.find("<section class=\"pupil\""));
    EXPECT_EQ(tableRows(classView, "pupils"),
              (std::vector<std::string>{"Al &lt;i&gt;&amp; | 6 | 2026-03-03, final | 8 of 10",
                                        "Ann | 3 | 2026-03-01, final | 8 of 10"}));
    EXPECT_EQ(tableRows(classView, "missed").front(), "tree | 3 | 9 | tr∙e  ^  ×3");
}

} // namespace
} // namespace quillabee::testing
