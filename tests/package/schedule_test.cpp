/*
 * Turns result rows into a schedule, turns that back into rows and writes it as short text,
 * checking each step against results built by hand. The first test compares the due rule's answers
 * from the rebuilt rows with those from the full history, so a schedule may stand in for the
 * history. The other two take schedules through encodeSchedule and decodeSchedule, first with
 * awkward characters and then against a size limit. Words stand oldest last test first, and
 * dropping words to fit relies on that order.
 */
#include <gtest/gtest.h>

#include "package/schedule.h"
#include "results/calendar.h"
#include "results/due_words.h"

namespace quillabee::package {
namespace {

results::ResultRow finalRow(const std::string& date, const std::string& word, bool right,
                            const std::string& name = "Ann") {
    results::ResultRow row;
    row.endedAt = date + "T10:00:00+01:00";
    row.name = name;
    row.mode = "final";
    row.test = 1;
    row.place = 1;
    row.word = word;
    row.typed = right ? word : "x";
    row.right = right;
    return row;
}

// The date must be one that dayNumber can read, as its result is dereferenced without a check.
long day(const char* date) {
    return *results::dayNumber(date);
}

// A schedule keeps each word's box and last day as the due rule gives them, and its rows give
// the due rule the same boxes and the same choice of ten.
TEST(Schedule, KeepsTheDueRulesBoxesAndChoice) {
    // One right final answer takes a new word to box 2 (map) and a wrong one leaves it in box 1
    // (dog). Cat's four right answers take it through 2, 3 and 4 to 5.
    std::vector<results::ResultRow> rows = {
        finalRow("2027-01-04", "cat", true),        finalRow("2027-01-05", "cat", true),
        finalRow("2027-01-08", "cat", true),        finalRow("2027-01-15", "cat", true), // box 5: learned
        finalRow("2027-01-15", "dog", false),       finalRow("2027-01-15", "sun", true),
        finalRow("2027-01-15", "hat", false),       finalRow("2027-01-14", "map", true),
        finalRow("2027-01-14", "pen", true, "Ben"), // another pupil's
    };
    rows.push_back(rows[4]);
    rows.back().mode = "practice"; // practice moves nothing
    // The name is given in another case and with spaces round it: Ann's rows must still be found,
    // and the schedule holds the trimmed name.
    const Schedule schedule = scheduleOf(rows, " ann ", "2027-01-16");
    EXPECT_EQ(schedule.name, "ann");
    ASSERT_EQ(schedule.words.size(), 5U);
    EXPECT_EQ(schedule.words[0].word, "map"); // the oldest last test first
    EXPECT_EQ(schedule.words[0].box, 2);
    EXPECT_EQ(schedule.words[0].lastDay, day("2027-01-14"));
    EXPECT_EQ(schedule.words[1].word, "cat");
    EXPECT_EQ(schedule.words[1].box, 5);
    EXPECT_EQ(schedule.words[2].word, "dog"); // then by their order on a day
    EXPECT_EQ(schedule.words[2].box, 1);
    EXPECT_EQ(schedule.words[3].word, "sun");
    EXPECT_EQ(schedule.words[4].word, "hat");

    const std::vector<results::ResultRow> again = rowsOfSchedule(schedule);
    // Twelve words, so that choosing ten has something to leave out. Six of them have no row of
    // Ann's: pen was tested by Ben alone, and the last five by nobody.
    const std::vector<std::string> bank = {"cat", "dog", "sun", "hat", "map", "pen",
                                           "cup", "box", "fox", "bed", "red", "top"};
    // The day after the last test, a few days on and a month on, so that the two histories are
    // compared with different words due.
    for (const char* today : {"2027-01-16", "2027-01-20", "2027-02-20"}) {
        for (const std::string& word : bank) {
            const results::WordBox was = results::boxOf(rows, "Ann", word, today);
            const results::WordBox is = results::boxOf(again, "Ann", word, today);
            EXPECT_EQ(is.box, was.box) << word << " on " << today;
            EXPECT_EQ(is.lastTested, was.lastTested) << word;
            EXPECT_EQ(is.dueOn, was.dueOn) << word;
        }
        EXPECT_EQ(results::chooseDueWords(bank, again, "Ann", today),
                  results::chooseDueWords(bank, rows, "Ann", today))
            << today;
    }
}

TEST(Schedule, RoundTripsThroughItsText) {
    // The name and words hold the text's own separators, its escape sign and letters beyond ASCII,
    // and the last word has day 0.
    Schedule schedule{
        "Zoë; O'Neil,",
        {{"caf\xc3\xa9", 3, day("2027-01-02")}, {"a,b;c%d", 1, day("2027-01-03")}, {"don't", 5, 0}}};
    const std::string text = encodeSchedule(schedule, kSuspendLimit1_2);
    EXPECT_TRUE(text.starts_with("q1;"));
    for (char c : text) {
        // A byte of 0x80 or more fails here whether char is signed or not: it is either negative
        // or above 0x7E.
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << text; // printable ASCII, for any platform
    }
    const std::optional<Schedule> back = decodeSchedule(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, schedule.name);
    ASSERT_EQ(back->words.size(), 3U);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back->words[i].word, schedule.words[i].word);
        EXPECT_EQ(back->words[i].box, schedule.words[i].box);
        EXPECT_EQ(back->words[i].lastDay, schedule.words[i].lastDay);
    }
    // Empty text decodes to a schedule without words, not to a refusal.
    EXPECT_TRUE(decodeSchedule("")->words.empty());
    // Among these are another version mark, a name without its closing semicolon, a first digit of
    // 6 where boxes end at 5, an entry cut short, a capital in the day, a broken escape and a
    // comma with no entry after it.
    for (const char* bad : {"q2;ann;", "q1;ann", "q1;ann;6000acat", "q1;ann;1zz", "q1;ann;1000Acat",
                            "q1;an%zn;", "q1;ann;1000acat,", "cat,dog"}) {
        EXPECT_FALSE(decodeSchedule(bad)) << bad;
    }
}

// A list of 100 words of up to twelve letters keeps its schedule within SCORM 1.2's 4,096
// characters; past the limit the oldest words go first, and the newest stay.
TEST(Schedule, HundredWordsFitAndTheOldestAreDroppedFirst) {
    Schedule schedule{"Ann", {}};
    for (int i = 0; i < 100; ++i) {
        // Each word is a day newer than the one before, so the index is also the order of age.
        // Boxes go round from 1 to 5: word 7 gets 1 + 7 % 5 = 3.
        schedule.words.push_back({"wordnumber" + std::to_string(i), 1 + i % 5, day("2027-01-01") + i});
    }
    // Starts at a wrong value, so that the 0 expected below must have been written by
    // encodeSchedule.
    std::size_t dropped = 99;
    const std::string text = encodeSchedule(schedule, kSuspendLimit1_2, &dropped);
    EXPECT_LE(text.size(), kSuspendLimit1_2);
    EXPECT_EQ(dropped, 0U);
    EXPECT_EQ(decodeSchedule(text)->words.size(), 100U);

    const std::string small = encodeSchedule(schedule, 200, &dropped);
    EXPECT_LE(small.size(), 200U);
    const std::optional<Schedule> kept = decodeSchedule(small);
    ASSERT_TRUE(kept);
    EXPECT_EQ(dropped + kept->words.size(), 100U);
    EXPECT_GT(dropped, 0U);
    EXPECT_EQ(kept->words.back().word, "wordnumber99");
    // Words go from the front without gaps: if 85 were dropped, the first one kept would be
    // wordnumber85.
    EXPECT_EQ(kept->words.front().word, "wordnumber" + std::to_string(dropped));
    // The mark "q1;" alone takes three characters, so a limit of 2 gives empty text and counts
    // each word as dropped.
    EXPECT_EQ(encodeSchedule(schedule, 2, &dropped), ""); // not even the name fits
    EXPECT_EQ(dropped, 100U);
}

} // namespace
} // namespace quillabee::package
