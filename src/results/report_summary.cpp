/*
 * Tells the results as short plain text: one line for the class when there are several pupils,
 * then two lines for each pupil. The function that takes rows builds the table and the pupils'
 * records and passes them to the other, which does the wording.
 */
#include "results/report.h"

namespace quillabee::results {

namespace {

constexpr std::size_t kMostMissedTold = 5;

// Keeps the order mostMissed gave, for example "their (3 of 7), friend (1 of 4)".
std::string missedLine(const std::vector<WordRecord>& missed) {
    std::string line;
    for (const WordRecord& word : missed) {
        line += line.empty() ? "" : ", ";
        line += std::string(word.word) + " (" + std::to_string(word.wrong) + " of " +
                std::to_string(word.asked) + ")";
    }
    return line.empty() ? "none" : line;
}

} // namespace

std::string reportSummary(const ResultsTable& table, const std::vector<PupilRecord>& pupils) {
    std::string text;
    if (pupils.size() > 1) {
        text += std::to_string(pupils.size()) + " pupils; most missed in the class: " +
                missedLine(mostMissed(wordsOfAll(table, pupils), kMostMissedTold)) + "\n";
    }
    for (const PupilRecord& pupil : pupils) {
        // Needs a pupil with at least one test, as pupilsOf gives them.
        const TakenTest& last = pupil.tests.back();
        text += std::string(pupil.name) + ": " + std::to_string(pupil.tests.size()) +
                (pupil.tests.size() == 1 ? " test" : " tests") + " from " + std::string(pupil.firstDate) +
                " to " + std::string(pupil.lastDate) + "; last " + std::string(last.mode) + " " +
                std::to_string(last.score) + " of 10\n";
        text += "  most missed: " + missedLine(mostMissed(pupil.words, kMostMissedTold)) + "\n";
    }
    return text.empty() ? "no tests\n" : text;
}

std::string reportSummary(const std::vector<ResultRow>& rows) {
    ResultsTable table;
    table.add(rows);
    // The summary shows no box: any day will do.
    return reportSummary(table, pupilsOf(table, 0));
}

} // namespace quillabee::results
