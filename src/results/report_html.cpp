/*
 * Turns the pupils' records into one HTML page: a section for the class when there are several
 * pupils, then one for each pupil with chart, missed words, word histories and last test.
 * writeReportHtml gathers the pieces in a Page, which passes them to the caller's function in
 * blocks, and reportHtml joins those blocks into a string. The helpers return finished markup with
 * the table's texts already escaped, so their results must not be escaped again. The records hold
 * views into the ResultsTable, which has to outlive the work. Each pupil needs at least one test,
 * which pupilsOf provides.
 */
#include <algorithm>
#include <optional>

#include "results/box_rule.h"
#include "results/due_words.h"
#include "results/report.h"
#include "results/report_chart.h"
#include "results/report_model.h"
#include "text/cp437.h"
#include "text/spelling_marks.h"
#include "text/utf8.h"

namespace quillabee::results {

namespace {

constexpr std::size_t kMostMissedShown = 10;
// Must not go above 32, because WordRecord::lastTries keeps one bit a try in 32 bits.
constexpr std::size_t kHistoryShown = 10;
// Counts different wrong answers to one word, not how often they were typed.
constexpr std::size_t kMisspellingsShown = 5;

// The page's look: plain, readable on a screen and on paper, where each pupil starts a page.
constexpr const char* kStyle = R"(
body { font-family: "DejaVu Sans", Verdana, Arial, sans-serif; margin: 1.5em auto; max-width: 46em;
       padding: 0 1em; color: #111; background: #fff; line-height: 1.4; }
h1 { font-size: 1.6em; margin-bottom: 0.2em; }
h2 { font-size: 1.3em; border-bottom: 2px solid #1f4e9c; padding-bottom: 0.1em; margin-top: 1.6em; }
h3 { font-size: 1.05em; margin: 1.2em 0 0.4em; }
table { border-collapse: collapse; margin: 0.3em 0 0.8em; }
th, td { text-align: left; padding: 0.15em 0.7em 0.15em 0; vertical-align: top; }
th { border-bottom: 1px solid #999; font-weight: 600; }
td.number, th.number { text-align: right; }
.right { color: #176b2c; }
.wrong { color: #b3261e; }
.marks { font-family: "DejaVu Sans Mono", monospace; letter-spacing: 0.15em; white-space: nowrap; }
.typed { font-family: "DejaVu Sans Mono", monospace; white-space: pre-wrap; }
.none { color: #666; font-style: italic; }
.spelt { display: inline-flex; flex-direction: column; vertical-align: top; }
.spelt .under { font-family: "DejaVu Sans Mono", monospace; white-space: pre; line-height: 1; }
.spelt b { text-decoration: underline; }
svg.chart { width: 100%; max-width: 40em; height: auto; display: block; }
p.note { color: #444; font-size: 0.9em; }
@media print {
  body { margin: 0; max-width: none; font-size: 10.5pt; }
  section.pupil { break-before: page; }
  section.class + section.pupil, header + section.pupil { break-before: auto; }
  tr, svg.chart { break-inside: avoid; }
  h2, h3 { break-after: avoid; }
}
)";

// The page as it is made, handed on in pieces of about kPieceBytes.
class Page {
public:
    // Only a reference is kept, so the function must outlive the page.
    explicit Page(const std::function<void(std::string_view)>& write) : write_(write) {}
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // A text given here is never split: the buffer grows past the limit by the last addition and
    // then goes out in one call, so a block can be larger than 64 KiB. The view handed to write_
    // holds only during that call, as the buffer is cleared and filled again afterwards.
    void add(std::string_view html) {
        text_ += html;
        if (text_.size() >= kPieceBytes) {
            write_(text_);
            text_.clear();
        }
    }

    // Hands on what is left below the limit. Without this call the end of the page is lost, since
    // nothing is written on destruction. The receiver may get an empty piece, when the last add
    // has just emptied the buffer.
    void finish() {
        write_(text_);
        text_.clear();
    }

private:
    static constexpr std::size_t kPieceBytes = 64 * 1024;
    const std::function<void(std::string_view)>& write_;
    std::string text_;
};

// Callers pass the text plain, as it is escaped here. The class name goes in as it stands, so it
// should be a fixed name from kStyle; null leaves the attribute out.
std::string cell(std::string_view text, const char* cls = nullptr) {
    std::string open = cls != nullptr ? std::string("<td class=\"") + cls + "\">" : std::string("<td>");
    return open + escapedHtml(text) + "</td>";
}

// What was typed, as text; an empty answer said so.
std::string typedCell(std::string_view typed) {
    // The class keeps an empty answer apart from a pupil who really typed the word nothing, which
    // is shown with class typed.
    return typed.empty() ? std::string("<td class=\"none\">nothing</td>") : cell(typed, "typed");
}

// A UTF-8 text as code page 437 bytes, as the game typed it; none when a character is not one.
std::optional<std::string> codePageText(std::string_view utf8Text) {
    // One byte a character, so that a position counts characters: é takes two bytes in UTF-8 and
    // one here. One character outside the code page gives up the whole text, as leaving it out
    // would shift the marks after it.
    std::string bytes;
    for (char32_t character : utf8::decode(utf8Text)) {
        std::optional<std::uint8_t> byte = cp437::fromUnicode(character);
        if (!byte) {
            return std::nullopt;
        }
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

// A misspelling with its letters marked as the game's review marks them: the answer with a dot
// for each missing letter, each differing letter bold and underlined, and beneath it the row of
// marks (^ wrong or missing, + extra, <> a swapped pair). Capitals count, as they do by default.
std::string markedTyped(std::string_view word, std::string_view typed) {
    std::optional<std::string> wordBytes = codePageText(word);
    std::optional<std::string> typedBytes = codePageText(typed);
    // Without bytes for both texts there are no marks to set, so the answer is shown plain, with
    // no row beneath it.
    if (!wordBytes || !typedBytes) {
        return "<span class=\"typed\">" + escapedHtml(typed) + "</span>";
    }
    // Misspellings keeps only the text and its count, not the rule a row was judged by, so one
    // rule has to serve for all answers.
    const MarkedSpelling marked = markSpelling(*wordBytes, *typedBytes, Capitals::Exact);
    std::string letters;
    // The answer and its marks run side by side, position k of one belonging to position k of the
    // other, and a blank mark means a right letter. Each letter is turned back into UTF-8 and
    // escaped alone, so that a reference such as the one for an ampersand stays whole inside its
    // bold element.
    for (std::size_t k = 0; k < marked.typed.size(); ++k) {
        const std::string letter = escapedHtml(cp437::toUtf8(marked.typed.substr(k, 1)));
        letters += marked.marks[k] == ' ' ? letter : "<b>" + letter + "</b>";
    }
    return "<span class=\"spelt\"><span class=\"typed\">" + letters + "</span><span class=\"under\">" +
           escapedHtml(marked.marks) + "</span></span>";
}

std::string misspellingsOf(std::string_view word, const Misspellings& misspellings) {
    std::vector<std::pair<std::string_view, int>> typed(misspellings.begin(), misspellings.end());
    // The map gives the answers in the order of their texts, and a stable sort keeps that order
    // among equal counts. With hte once, te three times and teh once, the result is te, hte, teh.
    std::stable_sort(typed.begin(), typed.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string out;
    for (std::size_t k = 0; k < typed.size() && k < kMisspellingsShown; ++k) {
        out += out.empty() ? "" : ", ";
        out += typed[k].first.empty() ? "<span class=\"none\">nothing</span>"
                                      : markedTyped(word, typed[k].first);
        out += " \xC3\x97" + std::to_string(typed[k].second);
    }
    // Eight different answers give five shown and "and 3 more", however often the last three were
    // typed.
    if (typed.size() > kMisspellingsShown) {
        out += ", and " + std::to_string(typed.size() - kMisspellingsShown) + " more";
    }
    return out;
}

// The two vectors go together by position: typed[k] holds the answers to missed[k], so typed must
// have at least as many entries.
std::string missedTable(const std::vector<WordRecord>& missed, const std::vector<Misspellings>& typed) {
    if (missed.empty()) {
        return "<p class=\"none\">No word missed yet.</p>\n";
    }
    std::string html = "<table class=\"missed\"><tr><th>word</th><th class=\"number\">missed</th>"
                       "<th class=\"number\">asked</th><th>typed instead</th></tr>\n";
    for (std::size_t k = 0; k < missed.size(); ++k) {
        const WordRecord& word = missed[k];
        html += "<tr>" + cell(word.word) + "<td class=\"number\">" + std::to_string(word.wrong) +
                "</td><td class=\"number\">" + std::to_string(word.asked) + "</td><td>" +
                misspellingsOf(word.word, typed[k]) + "</td></tr>\n";
    }
    return html + "</table>\n";
}

// Box 0 is a word that no final test has counted up to today; from box 5 on no date is shown. In
// between, the due date decides.
std::string boxText(const WordBox& box, const std::string& today) {
    if (box.box == 0) {
        return "not in a final test yet";
    }
    if (box.box >= 5) {
        return "learned";
    }
    // The dates are compared as text, which gives the order of the calendar only while both are
    // written YYYY-MM-DD: 2026-09-30 comes before 2026-10-01. An empty date counts as due.
    if (box.dueOn.empty() || box.dueOn <= today) {
        return "box " + std::to_string(box.box) + ", due now";
    }
    return "box " + std::to_string(box.box) + ", due on " + box.dueOn;
}

// The marks of a word's last tries, oldest first, and how many of them were right.
std::string marksOf(const WordRecord& word, std::size_t shown, int& right) {
    std::string marks;
    // Bit 0 is the latest try, so counting down puts the oldest first: binary 0110 with four shown
    // gives wrong, right, right, wrong. Testing k before it is lowered ends the loop at 0 without
    // the unsigned value wrapping round, also when nothing is to be shown.
    for (std::size_t k = shown; k-- > 0;) {
        const bool wasRight = (word.lastTries >> k & 1U) != 0;
        marks += wasRight ? "<span class=\"right\" title=\"right\">\xE2\x9C\x93</span>"
                          : "<span class=\"wrong\" title=\"wrong\">\xE2\x9C\x97</span>";
        // Adds to the caller's count instead of setting it, so the caller starts it at 0.
        right += wasRight ? 1 : 0;
    }
    return marks;
}

void historyTable(Page& page, const PupilRecord& pupil, const std::string& today) {
    page.add("<table class=\"history\"><tr><th>word</th><th>last tries, oldest first</th>"
             "<th class=\"number\">right</th><th>box</th></tr>\n");
    for (const WordRecord& word : pupil.words) {
        // Bits beyond the tries made are 0 and would look like wrong answers, so a word asked 3
        // times shows 3 marks, and one asked 25 times shows 10.
        const std::size_t shown = std::min(static_cast<std::size_t>(word.asked), kHistoryShown);
        int right = 0;
        // Has to come before the row is put together, because it also fills right, and the parts
        // of one long expression have no fixed order.
        const std::string marks = marksOf(word, shown, right);
        page.add("<tr>" + cell(word.word) + "<td class=\"marks\">" + marks + "</td><td class=\"number\">" +
                 std::to_string(right) + " of " + std::to_string(shown) + "</td>" +
                 cell(boxText(word.box.wordBox(), today)) + "</tr>\n");
    }
    page.add("</table>\n");
}

// Gives plain text, for example "final test 2 of its run, 2026-12-24T10:50:58+00:00", which
// reviewTable escapes.
std::string testName(const TakenTest& test) {
    const std::string mode = test.mode == "unseen" ? "unseen (menu 0)" : std::string(test.mode);
    return mode + " test " + std::to_string(test.test) + " of its run, " + std::string(test.endedAt);
}

// The rows hold ids, not texts, so the table must be the one the test was read from. A test
// without a list drops the label too.
std::string reviewTable(const ResultsTable& table, const TakenTest& test) {
    std::string html = "<p>" + escapedHtml(testName(test)) + (test.list.empty() ? "" : ", list ") +
                       escapedHtml(test.list) + ": <strong>" + std::to_string(test.score) +
                       " of 10</strong> right.</p>\n"
                       "<table class=\"review\"><tr><th class=\"number\">#</th><th>word</th><th>typed</th>"
                       "<th></th></tr>\n";
    for (const TableRow& row : test.rows) {
        html += "<tr><td class=\"number\">" + std::to_string(row.place) + "</td>" +
                cell(table.text(row.word)) + typedCell(table.text(row.typed)) +
                (row.right ? "<td class=\"right\">\xE2\x9C\x93 right</td>"
                           : "<td class=\"wrong\">\xE2\x9C\x97 wrong</td>") +
                "</tr>\n";
    }
    return html + "</table>\n";
}

// The words are chosen first and wrong answers are counted for those alone, which also makes both
// vectors the same length and order.
std::string pupilMissed(const ResultsTable& table, const PupilRecord& pupil) {
    const std::vector<WordRecord> missed = mostMissed(pupil.words, kMostMissedShown);
    std::vector<Misspellings> typed;
    countMisspellings(table, pupil.tests, missed, typed);
    return missedTable(missed, typed);
}

// The index must be the pupil's place in the vector classSection goes through, as both build the
// anchor from it: place 0 is pupil-1 in the link and in the id.
void pupilSection(Page& page, const ResultsTable& table, const PupilRecord& pupil, std::size_t index,
                  const std::string& today) {
    page.add("<section class=\"pupil\" id=\"pupil-" + std::to_string(index + 1) + "\">\n<h2>" +
             escapedHtml(pupil.name) + "</h2>\n<p>" + std::to_string(pupil.tests.size()) +
             (pupil.tests.size() == 1 ? " test" : " tests") + ", from " + escapedHtml(pupil.firstDate) +
             " to " + escapedHtml(pupil.lastDate) + ".</p>\n<h3>Scores</h3>\n" + scoreChart(pupil.tests));
    // The note appears only when the chart leaves tests out: at 61 tests, not at 60.
    if (pupil.tests.size() > kChartTests) {
        page.add("<p class=\"note\">The last " + std::to_string(kChartTests) + " tests.</p>\n");
    }
    page.add("<h3>Words most often missed</h3>\n" + pupilMissed(table, pupil));
    page.add("<h3>Each word's last tries</h3>\n");
    historyTable(page, pupil, today);
    page.add("<p class=\"note\">\xE2\x9C\x93 right, \xE2\x9C\x97 wrong. Only final tests move a word between "
             "boxes: a miss puts it in box 1, a right answer up one box (at most one a day). " +
             scheduleText() + "</p>\n");
    // The tests are in the order they ended, so the one at the back is the latest.
    page.add("<h3>The last test</h3>\n" + reviewTable(table, pupil.tests.back()) + "</section>\n");
}

// The words are ranked by the sums of the whole class. The same typed goes into each call, so that
// the counts of one pupil are added to those of the pupils before.
std::string classMissed(const ResultsTable& table, const std::vector<PupilRecord>& pupils) {
    const std::vector<WordRecord> missed = mostMissed(wordsOfAll(table, pupils), kMostMissedShown);
    std::vector<Misspellings> typed;
    for (const PupilRecord& pupil : pupils) {
        countMisspellings(table, pupil.tests, missed, typed);
    }
    // Each call above already leaves this size; stated here, the rule missedTable relies on does
    // not hang on the loop having run.
    typed.resize(missed.size());
    return missedTable(missed, typed);
}

std::string classSection(const ResultsTable& table, const std::vector<PupilRecord>& pupils) {
    std::string html = "<section class=\"class\">\n<h2>The class</h2>\n"
                       "<table class=\"pupils\"><tr><th>pupil</th><th class=\"number\">tests</th>"
                       "<th>last test</th><th class=\"number\">last score</th></tr>\n";
    for (std::size_t k = 0; k < pupils.size(); ++k) {
        const TakenTest& last = pupils[k].tests.back();
        // The name is escaped by itself because it stands inside a link, which cell would turn
        // into visible text.
        html += "<tr><td><a href=\"#pupil-" + std::to_string(k + 1) + "\">" + escapedHtml(pupils[k].name) +
                "</a></td><td class=\"number\">" + std::to_string(pupils[k].tests.size()) + "</td>" +
                cell(std::string(dateOf(last.endedAt)) + ", " + std::string(last.mode)) +
                "<td class=\"number\">" + std::to_string(last.score) + " of 10</td></tr>\n";
    }
    html += "</table>\n<h3>Words most often missed in the class</h3>\n" + classMissed(table, pupils);
    return html + "</section>\n";
}

} // namespace

// The table must be the one the pupils were made from, since ids are looked up in it. The boxes
// are already worked out in the pupils, so today should be the day they were made for; here it is
// shown and compared with due dates.
void writeReportHtml(const ResultsTable& table, const std::vector<PupilRecord>& pupils,
                     const std::string& today, const std::function<void(std::string_view)>& write) {
    std::size_t tests = 0;
    for (const PupilRecord& pupil : pupils) {
        tests += pupil.tests.size();
    }
    Page page(write);
    // The policy keeps the page from running a script or fetching anything, whatever it holds.
    page.add("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
             "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src "
             "'unsafe-inline'\">\n"
             "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
             "<title>Spelling results</title>\n<style>" +
             std::string(kStyle) + "</style>\n</head>\n<body>\n<header>\n<h1>Spelling results</h1>\n<p>" +
             std::to_string(tests) + (tests == 1 ? " test" : " tests") + " of " +
             std::to_string(pupils.size()) + (pupils.size() == 1 ? " pupil" : " pupils") + "; boxes as of " +
             escapedHtml(today) + ".</p>\n</header>\n");
    // For a single pupil the class tables would only repeat that pupil's own section. Without
    // pupils the page is just its header.
    if (pupils.size() > 1) {
        page.add(classSection(table, pupils));
    }
    for (std::size_t k = 0; k < pupils.size(); ++k) {
        pupilSection(page, table, pupils[k], k, today);
    }
    page.add("</body>\n</html>\n");
    page.finish();
}

// Holds the whole page in memory, unlike writeReportHtml. The table stays alive to the end because
// the pupils refer to its texts, and each piece is copied at once because its view ends with the
// call.
std::string reportHtml(const std::vector<ResultRow>& rows, const std::string& today) {
    ResultsTable table;
    table.add(rows);
    std::string html;
    writeReportHtml(table, pupilsOf(table, todayNumber(today)), today,
                    [&](std::string_view piece) { html += piece; });
    return html;
}

} // namespace quillabee::results
