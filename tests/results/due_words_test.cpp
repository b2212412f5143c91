#include "results/due_words.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quillabee::results {
namespace {

// One answer of a history: the day (YYYY-MM-DD), the word and whether it was right; the
// pupil, the mode and the time of day only where a case needs them.
struct Answer {
    std::string day;
    std::string word;
    bool right = true;
    std::string mode = "final";
    std::string name = "Ann";
    std::string time = "10:00:00";
    std::string offset = "+01:00";
};

std::vector<ResultRow> rowsOf(const std::vector<Answer>& history) {
    std::vector<ResultRow> rows;
    for (const Answer& answer : history) {
        ResultRow row;
        row.endedAt = answer.day + "T" + answer.time + answer.offset;
        row.name = answer.name;
        row.mode = answer.mode;
        row.test = 1;
        row.place = 1;
        row.word = answer.word;
        row.typed = answer.right ? answer.word : "x";
        row.right = answer.right;
        row.list = "week.txt";
        rows.push_back(row);
    }
    return rows;
}

// One history and where it must put the word cat by the day today. expected holds the box, the day
// last tested and the day due. Box 0 with two empty dates stands for a word never tested, and box
// 5 without a due date for a learned one. pupil comes last so that a case can leave it at Ann.
struct BoxCase {
    std::string name;
    std::vector<Answer> history;
    std::string today;
    WordBox expected;
    std::string pupil = "Ann";
};

// GoogleTest finds this overload through the namespace of BoxCase, so the two have to stay
// together. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BoxCase& box, std::ostream* out) {
    *out << box.name;
}

class BoxOf : public ::testing::TestWithParam<BoxCase> {};

// Answers of one day follow an uneven rule. A right answer lifts the word at most once a day, and
// a miss sends it to box 1 without using up that lift, so missed then right ends in box 2. Right,
// missed, right ends in box 1, because the first answer has already spent the day's lift. Practice
// and unseen answers move nothing, and answers dated after today are left out.
TEST_P(BoxOf, FollowsTheFinalTestsUpToToday) {
    const BoxCase& box = GetParam();
    // The word asked for is cat throughout, and it is matched exactly: Cat, or cat with a blank
    // behind it, is another word. The pupil is matched more loosely. Blanks at the ends and case
    // are ignored, also for accented letters, but a blank inside the name or an extra letter makes
    // another pupil.
    WordBox got = boxOf(rowsOf(box.history), box.pupil, "cat", box.today);
    EXPECT_EQ(got.box, box.expected.box);
    EXPECT_EQ(got.lastTested, box.expected.lastTested);
    EXPECT_EQ(got.dueOn, box.expected.dueOn);
}

INSTANTIATE_TEST_SUITE_P(
    Histories, BoxOf,
    ::testing::Values(
        BoxCase{"NeverTestedIsNew", {{"2026-03-02", "dog"}}, "2026-03-02", {0, "", ""}},
        BoxCase{"PracticeAndUnseenDoNotMoveIt",
                {{"2026-03-02", "cat", true, "practice"},
                 {"2026-03-03", "cat", false, "practice"},
                 {"2026-03-04", "cat", true, "unseen"}},
                "2026-03-05",
                {0, "", ""}},
        BoxCase{"RightOnceGoesToBoxTwoDueTheNextDay",
                {{"2026-03-02", "cat"}},
                "2026-03-02",
                {2, "2026-03-02", "2026-03-03"}},
        BoxCase{"BoxThreeComesBackAfterThreeDays",
                {{"2026-03-02", "cat"}, {"2026-03-03", "cat"}},
                "2026-03-03",
                {3, "2026-03-03", "2026-03-06"}},
        BoxCase{"BoxFourAfterSevenDays",
                {{"2026-03-02", "cat"}, {"2026-03-03", "cat"}, {"2026-03-06", "cat"}},
                "2026-03-06",
                {4, "2026-03-06", "2026-03-13"}},
        BoxCase{"FourRightDaysAreLearned",
                {{"2026-03-02", "cat"}, {"2026-03-03", "cat"}, {"2026-03-06", "cat"}, {"2026-03-13", "cat"}},
                "2026-04-30",
                {5, "2026-03-13", ""}},
        BoxCase{"LearnedStaysLearned",
                {{"2026-03-02", "cat"},
                 {"2026-03-03", "cat"},
                 {"2026-03-06", "cat"},
                 {"2026-03-13", "cat"},
                 {"2026-03-20", "cat"}},
                "2026-03-20",
                {5, "2026-03-20", ""}},
        // A word moves up as it is tested, due or not, but never more than a box a day.
        BoxCase{"RetestsTheSameDayMoveItOnce",
                {{"2026-03-02", "cat"}, {"2026-03-02", "cat"}, {"2026-03-02", "cat"}},
                "2026-03-02",
                {2, "2026-03-02", "2026-03-03"}},
        BoxCase{"TestedBeforeItWasDueStillMovesUp",
                {{"2026-03-02", "cat"}, {"2026-03-03", "cat"}, {"2026-03-04", "cat"}},
                "2026-03-04",
                {4, "2026-03-04", "2026-03-11"}},
        BoxCase{"AMissFromBoxFourIsBoxOneDueNow",
                {{"2026-03-02", "cat"},
                 {"2026-03-03", "cat"},
                 {"2026-03-06", "cat"},
                 {"2026-03-13", "cat", false}},
                "2026-03-20",
                {1, "2026-03-13", "2026-03-13"}},
        BoxCase{"AMissOfALearnedWordIsBoxOne",
                {{"2026-03-02", "cat"},
                 {"2026-03-03", "cat"},
                 {"2026-03-06", "cat"},
                 {"2026-03-13", "cat"},
                 {"2026-03-30", "cat", false}},
                "2026-03-30",
                {1, "2026-03-30", "2026-03-30"}},
        BoxCase{"MissedThenRightTheSameDayIsBoxTwo",
                {{"2026-03-02", "cat", false}, {"2026-03-02", "cat"}},
                "2026-03-02",
                {2, "2026-03-02", "2026-03-03"}},
        BoxCase{"RightMissedRightTheSameDayStaysInBoxOne",
                {{"2026-03-02", "cat"}, {"2026-03-02", "cat", false}, {"2026-03-02", "cat"}},
                "2026-03-02",
                {1, "2026-03-02", "2026-03-02"}},
        // A miss at 08:00 in UTC+10 came before a right answer at 23:00 in UTC the day before
        // by the dates as written: the answers go by the instant, in whatever order the file
        // holds them, and the right answer's day is the date it was given on.
        BoxCase{"AnswersGoByTheirInstantDaysByTheDateAsWritten",
                {{"2026-03-02", "cat", false, "final", "Ann", "08:00:00", "+10:00"},
                 {"2026-03-01", "cat", true, "final", "Ann", "23:00:00", "+00:00"}},
                "2026-03-02",
                {2, "2026-03-01", "2026-03-02"}},
        BoxCase{"FilesJoinedOutOfOrderGoByTheInstantToo",
                {{"2026-03-01", "cat", true, "final", "Ann", "23:00:00", "+00:00"},
                 {"2026-03-02", "cat", false, "final", "Ann", "08:00:00", "+10:00"}},
                "2026-03-02",
                {2, "2026-03-01", "2026-03-02"}},
        BoxCase{"AnswersAfterTodayDoNotCount",
                {{"2026-03-02", "cat"}, {"2026-03-05", "cat", false}},
                "2026-03-04",
                {2, "2026-03-02", "2026-03-03"}},
        BoxCase{"RowsOutOfDateOrderAreTakenByDate",
                {{"2026-03-03", "cat"}, {"2026-03-02", "cat", false}},
                "2026-03-03",
                {2, "2026-03-03", "2026-03-04"}},
        BoxCase{"TheWordIsMatchedExactly",
                {{"2026-03-02", "Cat"}, {"2026-03-02", "cat "}},
                "2026-03-02",
                {0, "", ""}},
        BoxCase{"NameIgnoresCaseAndBlanksAtEitherEnd",
                {{"2026-03-02", "cat", true, "final", "  ann\t"},
                 {"2026-03-03", "cat", true, "final",
                  "\xC2\xA0"
                  "ANN\xC2\xA0"}, // no-break spaces
                 {"2026-03-04", "cat", false, "final", "Anna"},
                 {"2026-03-04", "cat", false, "final", "A nn"}},
                "2026-03-04",
                {3, "2026-03-03", "2026-03-06"}},
        BoxCase{"NameFoldsLatinCapitals",
                {{"2026-03-02", "cat", true, "final", "J\xC3\x96RG \xC3\x85S"}},
                "2026-03-02",
                {2, "2026-03-02", "2026-03-03"},
                "j\xC3\xb6rg \xC3\xa5s"},
        BoxCase{"DueDatesCrossMonthsAndLeapDays",
                {{"2028-02-27", "cat"}, {"2028-02-28", "cat"}},
                "2028-02-28",
                {3, "2028-02-28", "2028-03-02"}},
        BoxCase{"DueDatesCrossTheYear",
                {{"2026-12-24", "cat"}, {"2026-12-25", "cat"}, {"2026-12-28", "cat"}},
                "2026-12-28",
                {4, "2026-12-28", "2027-01-04"}}),
    [](const auto& info) { return info.param.name; });

std::vector<std::string> bankOf(int count) {
    std::vector<std::string> bank;
    for (int i = 1; i <= count; ++i) {
        // The number is padded to two digits, and place i holds the word numbered i + 1: place 0
        // is w01 and place 11 is w12. The expected places below are read this way.
        bank.push_back((i < 10 ? "w0" : "w") + std::to_string(i));
    }
    return bank;
}

// Right answers on four days in a row ending on `last`'s day of March 2026: the word is learned.
std::vector<Answer> learnedBy(const std::string& word, int last) {
    std::vector<Answer> history;
    // last must lie between 4 and 31 to give real days of March. For 5 the answers fall on 2, 3, 4
    // and 5 March and take the word through boxes 2, 3 and 4 to 5; being tested before it is due
    // does not hold it back.
    for (int day = last - 3; day <= last; ++day) {
        history.push_back({"2026-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day), word});
    }
    return history;
}

std::vector<Answer> joined(std::vector<std::vector<Answer>> parts) {
    std::vector<Answer> all;
    // The parts are put one after the other, not sorted by date, so the rows can reach the chooser
    // out of date order. Within a part the order stays, which matters for answers of the same day.
    for (const std::vector<Answer>& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The history belongs to Ann unless an answer names another pupil, and bankSize says how many
// words bankOf makes. Each bank has more than ten words, so a case also shows which ones are left
// out.
struct ChoiceCase {
    std::string name;
    int bankSize = 0;
    std::vector<Answer> history;
    std::string today;
    std::vector<int> expected; // places in the bank, 0-based, in the order taken
};

// As for BoxCase, this must stay in the namespace of its type for GoogleTest to use it.
void PrintTo(const ChoiceCase& choice, std::ostream* out) {
    *out << choice.name;
}

class ChooseDueWords : public ::testing::TestWithParam<ChoiceCase> {};

// Words are taken group by group until there are ten. Missed words in box 1 come first, the latest
// miss leading, then due words by box and, within a box, the one untested longest, then new words
// in list order. If these are too few, words not yet due follow, the nearest first, and learned
// words come last, those untested longest leading.
TEST_P(ChooseDueWords, TakesTenInTheOrderOfTheRule) {
    const ChoiceCase& choice = GetParam();
    // The vectors are compared whole, so the order of the places counts as much as the choice.
    EXPECT_EQ(chooseDueWords(bankOf(choice.bankSize), rowsOf(choice.history), "Ann", choice.today),
              choice.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Histories, ChooseDueWords,
    ::testing::Values(
        ChoiceCase{"NoHistoryTakesTheFirstTenInListOrder",
                   14,
                   {{"2026-03-02", "w01", false, "practice"}, {"2026-03-02", "w02", true, "final", "Bob"}},
                   "2026-03-10",
                   {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        // Missed (w12 the day before w14), due (box 2 untested longest, then box 3), then new.
        // Not taken: w01 and w02, not due yet, and w04, learned.
        ChoiceCase{"MissedThenDueThenNew",
                   14,
                   joined({{{"2026-03-08", "w03"},
                            {"2026-03-04", "w05"},
                            {"2026-03-05", "w05"},
                            {"2026-03-07", "w07"},
                            {"2026-03-10", "w01"},
                            {"2026-03-01", "w02"},
                            {"2026-03-02", "w02"},
                            {"2026-03-05", "w02"},
                            {"2026-03-08", "w14", false},
                            {"2026-03-09", "w12", false}},
                           learnedBy("w04", 5)}),
                   "2026-03-10",
                   {11, 13, 6, 2, 4, 5, 7, 8, 9, 10}},
        // Missed in the same test: the later answer is the more recent miss. A word missed
        // earlier and right since is in box 2 and due with the others.
        ChoiceCase{"MissesOfOneTestTheLastFirst",
                   12,
                   {{"2026-03-09", "w02", false},
                    {"2026-03-09", "w05", false},
                    {"2026-03-09", "w09", false},
                    {"2026-03-08", "w11", false},
                    {"2026-03-09", "w11"}},
                   "2026-03-10",
                   {8, 4, 1, 10, 0, 2, 3, 5, 6, 7}},
        // Nothing due and nothing new: the nearest to due (ties in list order), then the learned
        // words that have gone untested longest.
        ChoiceCase{"NearestToDueThenLearned",
                   12,
                   joined({{{"2026-03-10", "w01"},
                            {"2026-03-01", "w02"},
                            {"2026-03-02", "w02"},
                            {"2026-03-05", "w02"},
                            {"2026-03-08", "w03"},
                            {"2026-03-09", "w03"}},
                           learnedBy("w04", 9),
                           learnedBy("w05", 8),
                           learnedBy("w06", 7),
                           learnedBy("w07", 7),
                           learnedBy("w08", 7),
                           learnedBy("w09", 7),
                           learnedBy("w10", 6),
                           learnedBy("w11", 5),
                           learnedBy("w12", 5)}),
                   "2026-03-10",
                   {0, 1, 2, 10, 11, 9, 5, 6, 7, 8}},
        // w02's miss, at 23:00 in UTC on the 1st, came after w01's, at 08:00 in UTC+10 on the 2nd.
        ChoiceCase{"TheLatestMissByItsInstantFirst",
                   11,
                   {{"2026-03-02", "w01", false, "final", "Ann", "08:00:00", "+10:00"},
                    {"2026-03-01", "w02", false, "final", "Ann", "23:00:00", "+00:00"}},
                   "2026-03-02",
                   {1, 0, 2, 3, 4, 5, 6, 7, 8, 9}},
        // A box 1 word is due however often it was played today; a box 2 word right today is not.
        ChoiceCase{"BoxOneIsDueAgainTheSameDay",
                   11,
                   {{"2026-03-10", "w11", false}, {"2026-03-10", "w01"}},
                   "2026-03-10",
                   {10, 1, 2, 3, 4, 5, 6, 7, 8, 9}}),
    [](const auto& info) { return info.param.name; });

// A plain TEST, so it is listed as ChooseDueWords, while the cases above run as
// Histories/ChooseDueWords; a test filter has to name both.
TEST(ChooseDueWords, RefusesATodayThatIsNoDate) {
    // Apart from the empty text and the plain word, these are near misses: a month of one digit, a
    // day that February does not have, and a good date with a time behind it. Just the form
    // YYYY-MM-DD with a real day is taken.
    for (const char* today : {"", "2026-3-10", "2026-02-30", "2026-03-10T10:00", "today"}) {
        EXPECT_THROW(chooseDueWords(bankOf(10), {}, "Ann", today), std::invalid_argument) << today;
        // The history is empty in both calls, so today has to be checked even when there is no
        // answer to compare it with.
        EXPECT_THROW(boxOf({}, "Ann", "w01", today), std::invalid_argument) << today;
    }
}

} // namespace
} // namespace quillabee::results
