/*
 * Draws a list of tests as one SVG picture, built up as a string. scoreChart lays down the score
 * axis, the legend, a line for each mode and then the marks with their dates, and later parts
 * cover earlier ones. The look of each mode comes from one table, which the legend, the lines and
 * the marks all read. Text taken from the tests goes through escapedHtml before it enters the
 * markup.
 */
#include "results/report_chart.h"

#include <algorithm>
#include <cstdio>

namespace quillabee::results {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 230;
constexpr int kLeft = 44;
constexpr int kRight = 16;
constexpr int kTop = 34;
constexpr int kBottom = 42;
// 230 - 34 - 42 leaves 154 units for the scores 0 to 10.
constexpr int kPlotHeight = kHeight - kTop - kBottom;

struct ModeLook {
    const char* mode;
    const char* label;
    const char* colour;
    const char* dashes; // of its line
};

// The order here is the order of the legend and of the lines. lookOf falls back on the last entry
// by its index, so a new mode has to go before it or that index has to change.
constexpr ModeLook kLooks[] = {
    {"final", "final test", "#1f4e9c", ""},
    {"practice", "practice test", "#c05a00", " stroke-dasharray=\"6 4\""},
    {"unseen", "unseen test (menu 0)", "#555555", " stroke-dasharray=\"2 3\""},
};

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A point's mark: a filled circle for a final test, an open square for a practice test, an
// open diamond for an unseen one.
std::string mark(const ModeLook& look, double x, double y, const std::string& inside) {
    // The text inside becomes the content of the shape's element, which is how a title ends up as
    // the tooltip of its point. Each shape must begin with its element name and a space, because
    // scoreChart inserts an attribute there.
    if (std::string_view(look.mode) == "final") {
        return "<circle class=\"point final\" cx=\"" + number(x) + "\" cy=\"" + number(y) +
               "\" r=\"4.5\" fill=\"" + look.colour + "\">" + inside + "</circle>";
    }
    if (std::string_view(look.mode) == "practice") {
        return "<rect class=\"point practice\" x=\"" + number(x - 4) + "\" y=\"" + number(y - 4) +
               "\" width=\"8\" height=\"8\" fill=\"#fff\" stroke=\"" + look.colour +
               "\" stroke-width=\"2\">" + inside + "</rect>";
    }
    return "<polygon class=\"point unseen\" points=\"" + number(x) + "," + number(y - 5) + " " +
           number(x + 5) + "," + number(y) + " " + number(x) + "," + number(y + 5) + " " + number(x - 5) +
           "," + number(y) + "\" fill=\"#fff\" stroke=\"" + look.colour + "\" stroke-width=\"2\">" + inside +
           "</polygon>";
}

const ModeLook& lookOf(std::string_view mode) {
    for (const ModeLook& look : kLooks) {
        if (mode == look.mode) {
            return look;
        }
    }
    return kLooks[2];
}

} // namespace

std::string escapedHtml(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Where char is signed, bytes of UTF-8 letters are negative and would pass for control
        // characters in the comparison below; as unsigned values they are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            // Control characters have no place in HTML text, apart from tab, LF and CR, so a
            // replacement is written for them.
            if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F) {
                out += "\xEF\xBF\xBD";
            } else {
                out += c;
            }
        }
    }
    return out;
}

std::string scoreChart(const std::vector<TakenTest>& all) {
    // A longer list loses its front: only the last kChartTests entries are drawn.
    const std::size_t first = all.size() > kChartTests ? all.size() - kChartTests : 0;
    const std::vector<TakenTest> tests(all.begin() + static_cast<std::ptrdiff_t>(first), all.end());
    // The points share 640 - 44 - 16 - 20 = 560 units, so eight tests stand 80 apart. A single
    // test has no gap to divide by; its step is 0 and xOf moves it 200 to the right, to 254.
    const double step =
        tests.size() > 1 ? double(kWidth - kLeft - kRight - 20) / double(tests.size() - 1) : 0;
    auto xOf = [&](std::size_t k) { return kLeft + 10 + step * double(k) + (tests.size() == 1 ? 200 : 0); };
    // SVG counts y downwards, so a high score needs a small y: 10 gives 34, 7 gives 80.2 and 0
    // gives 188. Dividing by 10.0 keeps the fraction.
    auto yOf = [](int score) { return kTop + kPlotHeight * (10 - score) / 10.0; };

    std::string svg = "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                      std::to_string(kWidth) + " " + std::to_string(kHeight) +
                      "\" role=\"img\" aria-label=\"Scores of the tests, 0 to 10\">\n";
    // The score axis, with a line at every second score.
    for (int score = 0; score <= 10; score += 2) {
        const std::string y = number(yOf(score));
        svg += "<line x1=\"" + std::to_string(kLeft) + "\" y1=\"" + y + "\" x2=\"" +
               std::to_string(kWidth - kRight) + "\" y2=\"" + y + "\" stroke=\"#ccc\" stroke-width=\"1\"/>";
        svg += "<text x=\"" + std::to_string(kLeft - 8) + "\" y=\"" + number(yOf(score) + 4) +
               "\" text-anchor=\"end\" font-size=\"12\">" + std::to_string(score) + "</text>\n";
    }
    // The legend, above the plot.
    double legendX = kLeft;
    for (const ModeLook& look : kLooks) {
        const bool shown = std::any_of(tests.begin(), tests.end(),
                                       [&](const TakenTest& test) { return test.mode == look.mode; });
        // Final and practice tests stand in the legend even when there are none, or no tests at
        // all; unseen tests only when one is drawn.
        if (!shown && std::string_view(look.mode) == "unseen") {
            continue;
        }
        svg += mark(look, legendX + 6, 14, "") + "<text x=\"" + number(legendX + 16) +
               "\" y=\"18\" font-size=\"12\">" + look.label + "</text>\n";
        // The room for a label is estimated at 7 units a letter, with 40 for the mark and the gap:
        // "final test" takes 110, so the next entry starts at 154.
        legendX += 40 + 7.0 * double(std::string_view(look.label).size());
    }
    // A line through each mode's points, then the points over it.
    for (const ModeLook& look : kLooks) {
        std::string points;
        for (std::size_t k = 0; k < tests.size(); ++k) {
            // A test whose mode is not in the table joins no line, though it still gets a mark
            // through lookOf.
            if (tests[k].mode == look.mode) {
                points += number(xOf(k)) + "," + number(yOf(tests[k].score)) + " ";
            }
        }
        if (!points.empty()) {
            svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + look.colour +
                   "\" stroke-width=\"1.5\"" + look.dashes + "/>\n";
        }
    }
    // A start far to the left lets the first date pass the test for room.
    double lastLabelX = -1000;
    std::string_view lastDate;
    for (std::size_t k = 0; k < tests.size(); ++k) {
        const TakenTest& test = tests[k];
        const std::string title = "<title>" + escapedHtml(test.endedAt) + ", " +
                                  escapedHtml(lookOf(test.mode).label) + " " + std::to_string(test.test) +
                                  ": " + std::to_string(test.score) + " of 10</title>";
        std::string point = mark(lookOf(test.mode), xOf(k), yOf(test.score), title);
        // The first space follows the element name, so the score becomes its first attribute, as
        // in circle data-score="7".
        point.insert(point.find(' '), " data-score=\"" + std::to_string(test.score) + "\"");
        svg += point + "\n";
        // The date under the first test of each day, where there is room for it.
        const std::string_view date = dateOf(test.endedAt);
        // Labels need 80 units between them. With points 40 apart and a new day at each, every
        // second date is written.
        if (date != lastDate && xOf(k) - lastLabelX >= 80) {
            svg += "<text x=\"" + number(xOf(k)) + "\" y=\"" + std::to_string(kHeight - kBottom + 18) +
                   "\" text-anchor=\"middle\" font-size=\"11\">" + escapedHtml(date) + "</text>\n";
            lastLabelX = xOf(k);
        }
        // The date is remembered even when its label was left out, so a day whose first test had
        // no room gets no label under a later one.
        lastDate = date;
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace quillabee::results
