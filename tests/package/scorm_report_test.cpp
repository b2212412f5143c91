/*
 * Checks the names and values a finished test sends to a learning platform, and the options
 * written into a pupil's page or a package. Ten made-up rows go through testValues for SCORM 1.2,
 * SCORM 2004 or Kolibri, and the pairs that come back are looked up by name. What the platform
 * already holds goes in as a flag for an earlier final test and a count of interactions; empty
 * braces stand for neither. The order of the pairs matters as well, so one test searches the list
 * itself.
 */
#include <gtest/gtest.h>

#include <map>

#include "package/package.h"
#include "package/scorm_report.h"

namespace quillabee::package {
namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// The first `right` places are answered right and the rest wrong: with 3, places 1 to 3 repeat
// their word and places 4 to 10 have "wrd". With ten rows, each right answer is worth 10 percent.
std::vector<results::ResultRow> testRows(const std::string& mode, int right, int test = 2) {
    std::vector<results::ResultRow> rows;
    for (int place = 1; place <= 10; ++place) {
        results::ResultRow row;
        row.endedAt = "2027-01-02T09:05:07+01:00";
        row.name = "Ann";
        row.mode = mode;
        row.test = test;
        row.place = place;
        row.word = "word" + std::to_string(place);
        row.right = place <= right;
        row.typed = row.right ? row.word : "wrd";
        rows.push_back(row);
    }
    return rows;
}

// Looking up by name loses the order of the pairs, and of two pairs with one name the map keeps
// the first.
std::map<std::string, std::string> asMap(const Values& values) {
    return {values.begin(), values.end()};
}

TEST(ScormReport, FinalTestSetsScoreAndStatusByThePassMark) {
    struct Case {
        Platform platform;
        int right;
        int pass;
        // Just the values named here are compared; others that testValues returns do not fail the
        // case.
        std::map<std::string, std::string> expected;
    };
    // The pass mark itself passes: 8 of 10 is 80 against 80, and 7 of 10 passes at 70 but fails at
    // 80. Kolibri gets "completed" even for 30 against 80. SCORM 2004 splits the status into
    // success and completion, and its scaled score is written without needless digits: "0.9", "0",
    // "1".
    const std::vector<Case> cases = {
        {Platform::Scorm1_2, 8, 80, {{"cmi.core.score.raw", "80"}, {"cmi.core.lesson_status", "passed"}}},
        {Platform::Scorm1_2, 7, 80, {{"cmi.core.score.raw", "70"}, {"cmi.core.lesson_status", "failed"}}},
        {Platform::Scorm1_2, 7, 70, {{"cmi.core.score.max", "100"}, {"cmi.core.lesson_status", "passed"}}},
        {Platform::Kolibri, 3, 80, {{"cmi.core.score.raw", "30"}, {"cmi.core.lesson_status", "completed"}}},
        {Platform::Scorm2004,
         9,
         80,
         {{"cmi.score.scaled", "0.9"},
          {"cmi.score.raw", "90"},
          {"cmi.success_status", "passed"},
          {"cmi.completion_status", "completed"}}},
        {Platform::Scorm2004, 0, 80, {{"cmi.score.scaled", "0"}, {"cmi.success_status", "failed"}}},
        {Platform::Scorm2004, 10, 80, {{"cmi.score.scaled", "1"}}},
    };
    for (const Case& c : cases) {
        const auto got = asMap(testValues(c.platform, testRows("final", c.right), {}, c.pass));
        for (const auto& [name, value] : c.expected) {
            // A missing name shows as "(unset)" in the failure, where a bare at() would throw and
            // end the test before the remaining cases.
            EXPECT_EQ(got.count(name) ? got.at(name) : "(unset)", value)
                << name << " with " << c.right << " right";
        }
    }
}

TEST(ScormReport, PracticeIsIncompleteOnlyUntilAFinalTest) {
    // No final test has been taken yet, so practice may set the status, but it gives no score.
    const auto practice12 = asMap(testValues(Platform::Scorm1_2, testRows("practice", 5), {}, 80));
    EXPECT_EQ(practice12.at("cmi.core.lesson_status"), "incomplete");
    EXPECT_EQ(practice12.count("cmi.core.score.raw"), 0U);
    const auto practice2004 = asMap(testValues(Platform::Scorm2004, testRows("practice", 5), {}, 80));
    EXPECT_EQ(practice2004.at("cmi.completion_status"), "incomplete");
    // Five of the ten words are right, hence 0.5.
    EXPECT_EQ(practice2004.at("cmi.progress_measure"), "0.5");
    EXPECT_EQ(practice2004.count("cmi.success_status"), 0U);
    for (Platform platform : {Platform::Scorm1_2, Platform::Scorm2004}) {
        // The flag now says that a final test was taken. A status or score sent for practice would
        // overwrite that test's result, so nothing but interactions may come back.
        for (const auto& [name, value] : testValues(platform, testRows("practice", 5), {true, 10}, 80)) {
            EXPECT_TRUE(name.starts_with("cmi.interactions.")) << name; // the final test's status stays
        }
    }
}

// One interaction a word, numbered on from those the platform holds, named by test and place
// (never by the word), with the answer, the word as the correct pattern, the result and time.
TEST(ScormReport, OneInteractionAWord) {
    // Kept as a list because the order of the pairs is checked below. The platform holds four
    // interactions, 0 to 3, so ten words take the numbers 4 to 13.
    const Values v12 = testValues(Platform::Scorm1_2, testRows("final", 3), {false, 4}, 80);
    const auto m12 = asMap(v12);
    EXPECT_EQ(m12.count("cmi.interactions.3.id"), 0U);
    EXPECT_EQ(m12.at("cmi.interactions.4.id"), "test2_word1");
    EXPECT_EQ(m12.at("cmi.interactions.13.id"), "test2_word10");
    EXPECT_EQ(m12.count("cmi.interactions.14.id"), 0U);
    EXPECT_EQ(m12.at("cmi.interactions.4.type"), "fill-in");
    EXPECT_EQ(m12.at("cmi.interactions.4.student_response"), "word1");
    EXPECT_EQ(m12.at("cmi.interactions.4.result"), "correct");
    EXPECT_EQ(m12.at("cmi.interactions.13.student_response"), "wrd");
    EXPECT_EQ(m12.at("cmi.interactions.13.correct_responses.0.pattern"), "word10");
    EXPECT_EQ(m12.at("cmi.interactions.13.result"), "wrong");
    // SCORM 1.2 takes the time of day alone, cut from the row's endedAt; SCORM 2004 below takes
    // date and time. Both leave out the +01:00.
    EXPECT_EQ(m12.at("cmi.interactions.13.time"), "09:05:07");
    // The id is set first: a platform takes an interaction's other values only after it.
    EXPECT_LT(std::find(v12.begin(), v12.end(),
                        std::pair<std::string, std::string>("cmi.interactions.4.id", "test2_word1")),
              std::find_if(v12.begin(), v12.end(),
                           [](const auto& p) { return p.first == "cmi.interactions.4.type"; }));

    // With no interactions held the numbers start at 0. The 2004 names differ too:
    // learner_response, timestamp, and "incorrect" for "wrong".
    const auto m2004 = asMap(testValues(Platform::Scorm2004, testRows("final", 3), {}, 80));
    EXPECT_EQ(m2004.at("cmi.interactions.0.id"), "test2_word1");
    EXPECT_EQ(m2004.at("cmi.interactions.9.learner_response"), "wrd");
    EXPECT_EQ(m2004.at("cmi.interactions.9.correct_responses.0.pattern"), "word10");
    EXPECT_EQ(m2004.at("cmi.interactions.9.result"), "incorrect");
    EXPECT_EQ(m2004.at("cmi.interactions.9.timestamp"), "2027-01-02T09:05:07");
}

TEST(ScormReport, LeavingSetsSessionTimeAndSuspends) {
    // 3725.456 seconds are 1 hour, 2 minutes and 5.456 seconds, rounded to hundredths as 5.46.
    // SCORM 1.2 pads each part to two digits, while SCORM 2004 takes an ISO 8601 duration without
    // padding.
    EXPECT_EQ(leavingValues(Platform::Scorm1_2, 3725.456),
              (Values{{"cmi.core.session_time", "01:02:05.46"}, {"cmi.core.exit", "suspend"}}));
    EXPECT_EQ(leavingValues(Platform::Scorm2004, 3725.456),
              (Values{{"cmi.session_time", "PT1H2M5.46S"}, {"cmi.exit", "suspend"}}));
}

TEST(Package, PupilPageWritesTheOptionsAndPackagesAddTheirOwn) {
    const std::string page = "<head><script type=\"text/plain\" id=\"quillabee-options\">old</script></head>";
    // The words out of plain sight: "a\nb" mixed with the key's "Qui" is 30 7F 0B, MH8L in base64.
    EXPECT_EQ(
        pupilPage(page, "speak&words=a%0Ab"),
        "<head><script type=\"text/plain\" id=\"quillabee-options\">speak&hidden-words=MH8L</script></head>");
    // A page without the options script is refused, so that no page goes out lacking its words.
    EXPECT_THROW(pupilPage("<html></html>", "words=a"), std::invalid_argument);
    // A pupil's page gets neither list name nor platform: its options come back unchanged.
    EXPECT_EQ(packageOptions("speak&words=a", PackageKind::PupilPage, "Week 1", 80), "speak&words=a");
    // The ampersand in the list's name becomes %26; left bare it would start a new option.
    EXPECT_EQ(packageOptions("words=a", PackageKind::Scorm2004, "Week 1 & 2", 80),
              "words=a&list=Week%201%20%26%202&scorm=2004");
    // An empty list name adds no option. The pass mark is written at 65 but not at 80 above.
    EXPECT_EQ(packageOptions("words=a", PackageKind::Kolibri, "", 65), "words=a&kolibri&pass=65");
    // The line feed between words and the bar before a sentence are percent-encoded, so the whole
    // list stays one option.
    EXPECT_EQ(listOptions("cat\ndog | A dog.", true, "en", 70, true),
              "speak=en&rate=70&results&words=cat%0Adog%20%7C%20A%20dog.");
    // The rate belongs to speaking: 70 is given here too, but without speech it is not written.
    EXPECT_EQ(listOptions("x", false, "", 70, false), "words=x");
}

} // namespace
} // namespace quillabee::package
